/*
 * Only constructs the room block; its behaviour comes from RoomControlBase.
 */
#include "FxRevbRoomSmall.h"

namespace DSPLib
{
FxRevbRoomSmall::FxRevbRoomSmall() = default;
} // namespace DSPLib
