#pragma once

#include "RoomControlBase.h"

namespace DSPLib
{
/** "zunt.roomControl": the room design as a block that amp data may name. One instance per
    channel, each with its own tap network, reverb (on the left-channel tunings) and dry signal. */
class FxRevbRoomSmall : public RoomControlBase
{
public:
    FxRevbRoomSmall();
};
} // namespace DSPLib
