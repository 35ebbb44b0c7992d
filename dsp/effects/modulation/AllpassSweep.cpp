/*
 * Turns a channel's LFO counter into a waveform value and that value into the allpass coefficient
 * which the run template sets on its stages for each sample.
 */
#include "AllpassSweep.h"

#include "AllpassRescale.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kTwoPi = 6.2831855f;

    /** Seven levels from +1 at the period start to −1 at its middle and back. */
    float steppedTriangle (int32_t phase, float rate, float sampleRate)
    {
        const float half = sampleRate / (2.0f * rate);
        // Kept at 1 or more so the modulo never divides by zero, and at 2.0e9 or less so it fits
        // an int32_t.
        const auto period = int32_t (std::fmax (1.0f, std::fmin (2.0f * half, 2.0e9f)));
        const float t = half - std::fabs (float (phase % period) - half);
        // At the start t is 0, giving 3 / 3 = 1; a quarter in, 0; at the middle, -1.
        return std::round (3.0f - 6.0f * t / half) / 3.0f;
    }
} // namespace

float AllpassSweep::lfoAt (const Channel& channel, float sampleRate) const
{
    const int32_t k = channel.counter.getPhase();
    switch (shape)
    {
        case Shape::longRise: return channel.counter.value (LfoShape::slowRiseRamp, rate, sampleRate);
        case Shape::shortRise: return channel.counter.value (LfoShape::fastRiseRamp, rate, sampleRate);
        case Shape::steppedTriangle: return steppedTriangle (k, rate, sampleRate);
        case Shape::sine:
        default: return std::sin (rate * kTwoPi * float (k) / sampleRate);
    }
}

float AllpassSweep::coefficientFor (float e, float sampleRate) const
{
    // With the default span and offset, -1 gives -0.6 and +1 gives -0.85.
    const auto c = float ((0.5 * double (e) + 0.5) * double (span) + double (offset));
    return rescaleFrom44100 ? rescaleAllpassFrom44100 (c, sampleRate) : c;
}
} // namespace DSPLib
