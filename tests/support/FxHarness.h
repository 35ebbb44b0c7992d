#pragma once

// Drives effects through IFxCommon the way the engine does: block by block, in place or not.

#include "framework/IFxCommon.h"

#include <algorithm>
#include <vector>

namespace testsupport
{
/** Processes a mono signal through fx in blocks of blockSize samples, out of place. */
inline std::vector<float> processMono (DSPLib::IFxCommon& fx, const std::vector<float>& input, int blockSize)
{
    std::vector<float> in (input), out (input.size(), 0.0f);
    for (size_t start = 0; start < input.size(); start += size_t (blockSize))
    {
        const int n = int (std::min (size_t (blockSize), input.size() - start));
        float* inPtr = in.data() + start;
        float* outPtr = out.data() + start;
        float* auxPtr = inPtr;
        DSPLib::ProcessBlock block { 1, n, &inPtr, &outPtr, &auxPtr };
        fx.process (block);
    }
    return out;
}

/** Processes a stereo signal (two channels) through fx in blocks, out of place. */
inline std::vector<std::vector<float>> processStereo (DSPLib::IFxCommon& fx, const std::vector<float>& left,
                                                      const std::vector<float>& right, int blockSize)
{
    std::vector<std::vector<float>> in { left, right };
    std::vector<std::vector<float>> out { std::vector<float> (left.size()), std::vector<float> (right.size()) };
    for (size_t start = 0; start < left.size(); start += size_t (blockSize))
    {
        const int n = int (std::min (size_t (blockSize), left.size() - start));
        float* inPtr[2] = { in[0].data() + start, in[1].data() + start };
        float* outPtr[2] = { out[0].data() + start, out[1].data() + start };
        float* auxPtr[2] = { inPtr[0], inPtr[1] };
        DSPLib::ProcessBlock block { 2, n, inPtr, outPtr, auxPtr };
        fx.process (block);
    }
    return out;
}
} // namespace testsupport
