/*
 * Allocates the line once, with at least one sample so that index 0 exists, and later clears it
 * without resizing.
 */
#include "ModulatedDelayLine.h"

#include <algorithm>

namespace DSPLib
{
ModulatedDelayLine::ModulatedDelayLine (int32_t lineLength)
    : samples (size_t (std::max (lineLength, 1)), 0.0f), length (std::max (lineLength, 1))
{
}

void ModulatedDelayLine::clear()
{
    clearSamples();
    writePosition = 0;
}

void ModulatedDelayLine::clearSamples()
{
    std::fill (samples.begin(), samples.end(), 0.0f);
}
} // namespace DSPLib
