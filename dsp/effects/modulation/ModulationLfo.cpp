/*
 * Computes LFO values purely from the sample counter, the rate and the sample rate. Reading a
 * value leaves the counter alone, so the owner must advance it once per sample. The triangle,
 * square and ramps wrap the counter on a whole-sample period, while the cosine uses the rate
 * directly.
 */
#include "ModulationLfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace DSPLib
{
namespace
{
    constexpr float kTwoPi = 6.2831855f;

    /** A whole number of samples, at least one, so that no modulo divides by zero. */
    int32_t wholeSamples (double samples)
    {
        // The upper bound keeps the conversion within int32 at very low rates.
        return int32_t (std::clamp (samples, 1.0, 2.0e9));
    }

    /** A ramp that rises over risingShare of the period and falls over the rest. */
    float ramp (int32_t phase, float rate, float sampleRate, float risingShare)
    {
        const int32_t period = wholeSamples (sampleRate / rate);
        // Both parts get at least one sample where the period allows: a period of 48000 at share
        // 0.1 rises for 4800 samples and falls for 43200. With a period of 1 nothing is left to
        // fall, hence the guarded divisors below.
        const int32_t rising = std::clamp (int32_t (float (period) * risingShare), 1, std::max (1, period - 1));
        const int32_t m = phase % period;
        float v;
        if (m < rising)
            v = float (m % rising) / float (rising);
        else
            v = 1.0f - float ((m - rising) % std::max (1, period - rising)) / float (std::max (1, period - rising));
        return 2.0f * v - 1.0f;
    }
} // namespace

float clampLfoRate (float hz)
{
    // Written as a negated test so that NaN, which fails every comparison, takes this branch too.
    if (! (hz >= kMinimumLfoRate))
        return kMinimumLfoRate;
    return std::min (hz, kMaximumLfoRate);
}

float LfoCounter::value (LfoShape shape, float rate, float sampleRate) const
{
    switch (shape)
    {
        case LfoShape::triangle:
        {
            // d is half a period: at 48000 Hz and 1 Hz it is 24000, giving +1 at phase 0 and -1 at
            // phase 24000.
            const float d = sampleRate / (2.0f * rate);
            const int32_t span = wholeSamples (double (2.0f * d));
            return 1.0f - (d - std::fabs (float (phase % span) - d)) * 2.0f / d;
        }
        case LfoShape::square:
        {
            const int32_t period = wholeSamples (sampleRate / rate);
            // An odd period gives the extra sample to the low half: of 5 samples, 2 are high and 3
            // low.
            return phase % period < period / 2 ? 1.0f : -1.0f;
        }
        case LfoShape::slowRiseRamp:
            return ramp (phase, rate, sampleRate, 0.9f);
        case LfoShape::fastRiseRamp:
            return ramp (phase, rate, sampleRate, 0.1f);
        case LfoShape::cosine:
        default:
            return std::cos (kTwoPi * rate * float (phase) / sampleRate);
    }
}
} // namespace DSPLib
