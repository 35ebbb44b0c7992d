#include "BiQuadCascade.h"

#include <algorithm>

namespace DSPLib
{
namespace BiQuadCascade
{
    void process (FiltBiQuad* sections, size_t count, const bool* runs, const float* in, float* out, uint32_t n)
    {
        // The first section that runs reads the input; the others refine the output in place.
        const float* source = in;
        for (size_t i = 0; i < count; ++i)
        {
            if (runs != nullptr && ! runs[i])
                continue;
            sections[i].process (source, out, n);
            source = out;
        }
        if (source != out && in != out)
            std::copy (in, in + n, out);
    }
} // namespace BiQuadCascade
} // namespace DSPLib
