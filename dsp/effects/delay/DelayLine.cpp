#include "DelayLine.h"

namespace DSPLib
{
DelayLine::DelayLine()
{
    data = memory.resize (kLength);
}

void DelayLine::clear()
{
    memory.clear();
}

void DelayLine::restart()
{
    memory.clear();
    writeIndex = 0;
}
} // namespace DSPLib
