#pragma once

// Runs a building block's (in, out, n) processing over a signal cut into blocks, to show that the
// result does not depend on where the block boundaries fall.

#include <algorithm>
#include <cstdint>
#include <vector>

namespace testsupport
{
/** Calls process (const float* in, float* out, uint32_t n) over input in consecutive blocks whose
    lengths cycle through blockSizes; in place when inPlace is true. Returns the output. */
template <typename Process>
std::vector<float> processInBlocks (const std::vector<float>& input, const std::vector<int>& blockSizes,
                                    Process&& process, bool inPlace = false)
{
    std::vector<float> in (input), out (input.size(), 0.0f);
    size_t start = 0;
    auto size = blockSizes.begin();
    while (start < input.size())
    {
        const size_t n = std::min (size_t (*size), input.size() - start);
        float* destination = inPlace ? in.data() + start : out.data() + start;
        process (in.data() + start, destination, uint32_t (n));
        start += n;
        if (++size == blockSizes.end())
            size = blockSizes.begin();
    }
    return inPlace ? in : out;
}

/** The block lengths that split tests cycle through. */
inline const std::vector<int> kOddBlockSizes { 1, 7, 64, 813 };
} // namespace testsupport
