#include "BiQuadCascade.h"

#include <algorithm>

namespace DSPLib
{
namespace BiQuadCascade
{
    void process (FiltBiQuad* sections, size_t count, const bool* runs, const float* in, float* out, uint32_t n)
    {
        // The sections that run, in batches run in one pass each; the first batch reads the input,
        // the others refine the output in place.
        constexpr size_t kBatch = 8;
        FiltBiQuad* running[kBatch];
        size_t numRunning = 0;
        const float* source = in;
        for (size_t i = 0; i < count; ++i)
        {
            if (runs != nullptr && ! runs[i])
                continue;
            running[numRunning++] = &sections[i];
            if (numRunning == kBatch)
            {
                FiltBiQuad::processSeries (running, numRunning, source, out, n);
                source = out;
                numRunning = 0;
            }
        }
        if (numRunning > 0 || source != out)
            FiltBiQuad::processSeries (running, numRunning, source, out, n);
    }
} // namespace BiQuadCascade
} // namespace DSPLib
