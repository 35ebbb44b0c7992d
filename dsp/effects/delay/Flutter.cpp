#include "Flutter.h"

namespace DSPLib
{
float Flutter::draw()
{
    // The classic linear congruential generator; its upper bits give the 15-bit integer.
    state = state * 1103515245u + 12345u;
    const uint32_t r = (state >> 16) & 0x7fffu;
    return lo + (hi - lo) * float (r) / 32768.0f;
}
} // namespace DSPLib
