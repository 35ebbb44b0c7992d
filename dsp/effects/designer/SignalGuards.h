#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace DSPLib
{
/** Guards that keep the designer's response blocks finite whatever their rate and input. */
namespace SignalGuards
{
    /** The highest frequency a filter design is given: 0.45 of the rate. A cookbook design at or
        above Nyquist puts its poles outside the unit circle; with this every design of these
        blocks stays stable from 8000 Hz up, and frequencies below it pass unchanged. */
    inline float belowNyquist (float frequency, float sampleRate) { return std::min (frequency, 0.45f * sampleRate); }

    /** Whether the last of n samples is NaN or infinite: the cheap once-per-block sign that a
        filter or convolution state has turned non-finite, which then shows in every later
        sample. The owner resets its state when it is. */
    inline bool endsNonFinite (const float* samples, int32_t n) { return n > 0 && ! std::isfinite (samples[n - 1]); }

    /** Copies n samples, a NaN or infinite one as 0, for a stage whose state cannot be cleared.
        in == out allowed. */
    inline void copyFinite (const float* in, float* out, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            out[i] = std::isfinite (in[i]) ? in[i] : 0.0f;
    }
} // namespace SignalGuards
} // namespace DSPLib
