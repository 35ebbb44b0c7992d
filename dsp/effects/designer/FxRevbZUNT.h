#pragma once

#include "RoomControlBase.h"

namespace DSPLib
{
/** "zunt.roomControlDesktop": the engine's fixed room stage after the signal path. One instance
    takes the stereo block. */
class FxRevbZUNT : public RoomControlBase
{
public:
    FxRevbZUNT();

    void getChannelMode (int32_t* mode) override;
};
} // namespace DSPLib
