#pragma once

#include "effects/designer/RoomControlBase.h"

namespace DSPLib
{
/** "RevbRoom": the small-room design of the engine's room stage as an effect of its own, with a
    larger room-size range, a wider damping range and the early-reflection line's fixed sample
    counts at every rate. One instance per channel. */
class FxRevbRoom : public RoomControlBase
{
public:
    FxRevbRoom();
};
} // namespace DSPLib
