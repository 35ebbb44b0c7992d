#include "StartData.h"

StartData readStartData (const CPipe& input)
{
    StartData start;
    start.parentWindow = std::uint32_t (input.readInt());
    start.pageAddress = input.readString();
    start.requestFd = input.readInt();
    start.replyFd = input.readInt();
    return start;
}
