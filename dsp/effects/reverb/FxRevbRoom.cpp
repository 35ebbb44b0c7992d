#include "FxRevbRoom.h"

namespace DSPLib
{
namespace
{
    // Room size 0.6 .. 0.92 of the core's control; damping 0.9 at knob 0 down to 0.1 at knob 1.
    constexpr RoomControlBase::RoomDesign kRoomReverb { 0.6, 0.32, 0.1, 0.8, false };
} // namespace

FxRevbRoom::FxRevbRoom() : RoomControlBase (kRoomReverb) {}
} // namespace DSPLib
