#pragma once

#include <cmath>
#include <cstdint>

namespace DSPLib
{
/** Guards for stages whose state the owner cannot clear in time. */
namespace SignalGuards
{
    /** Copies n samples, a NaN or infinite one as 0, so that such a stage never takes one in.
        in == out allowed. */
    inline void copyFinite (const float* in, float* out, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            out[i] = std::isfinite (in[i]) ? in[i] : 0.0f;
    }
} // namespace SignalGuards
} // namespace DSPLib
