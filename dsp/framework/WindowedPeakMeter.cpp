#include "WindowedPeakMeter.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** The level silence reads as: far below every display range, and finite. */
    constexpr float kSilentPeak = 1e-10f;
} // namespace

void WindowedPeakMeter::setWindow (float seconds, float sampleRate)
{
    windowLength = std::max (1, int32_t (double (seconds) * double (sampleRate)));
    counted = 0;
    peak = 0.0f;
}

void WindowedPeakMeter::reset()
{
    counted = 0;
    peak = 0.0f;
    levelDb.store (0.0f, std::memory_order_relaxed);
}

void WindowedPeakMeter::process (const float* in, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
    {
        if (counted >= windowLength)
        {
            levelDb.store (20.0f * std::log10 (std::max (peak, kSilentPeak)), std::memory_order_relaxed);
            counted = 0;
            peak = 0.0f;
            continue;
        }
        // A non-finite sample is not a level: it is skipped rather than held for a whole window.
        const float magnitude = std::fabs (in[i]);
        if (magnitude > peak && std::isfinite (magnitude))
            peak = magnitude;
        ++counted;
    }
}
} // namespace DSPLib
