/*
 * Sizes the memory once from the clamped length, which every index wrap in the header shares.
 */
#include "DelayLine.h"

#include <algorithm>

namespace DSPLib
{
DelayLine::DelayLine (int32_t memoryLength) : length (std::max (memoryLength, 2))
{
    data = memory.resize (length);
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
