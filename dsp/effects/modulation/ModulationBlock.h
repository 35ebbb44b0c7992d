#pragma once

#include <algorithm>
#include <cstdint>

namespace DSPLib
{
/** The modulation effects work through their blocks in pieces of at most kModulationChunk
    samples, with scratch arrays of that size held as members: no block length ever allocates,
    and since every glide and LFO advances per sample the result does not depend on the pieces. */
inline constexpr int32_t kModulationChunk = 256;

/** Calls body (offset, n) for consecutive pieces of a block of numSamples. */
template <typename Body>
void forEachChunk (int32_t numSamples, Body&& body)
{
    for (int32_t offset = 0; offset < numSamples; offset += kModulationChunk)
        body (offset, std::min (kModulationChunk, numSamples - offset));
}
} // namespace DSPLib
