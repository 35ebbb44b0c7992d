#pragma once

#include <cstdint>

namespace DSPLib
{
/** What an effect processes: non-interleaved 32-bit float channels, any block size.
    The pointer arrays hold numChannels entries each; aux carries the stage's dry input. */
struct ProcessBlock
{
    int32_t numChannels = 0;
    int32_t numSamples = 0;
    float** in = nullptr;
    float** out = nullptr;
    float** aux = nullptr;
};
} // namespace DSPLib
