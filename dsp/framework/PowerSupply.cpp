/*
 * Turns the level down as a peak envelope rises above a threshold, using coefficients that setup
 * derives from times and ratio.
 */
#include "PowerSupply.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    /** One-pole coefficient of a time constant in seconds at a rate. */
    float coefficientFor (float seconds, float sampleRate)
    {
        // Double precision keeps the tiny difference from 1 that long times leave.
        return float (1.0 - std::exp (-1.0 / (double (sampleRate) * double (seconds))));
    }
} // namespace

void PowerSupply::setup (float attackSeconds, float releaseSeconds, float thresholdAmplitude, float ratioValue, float sampleRate)
{
    attack = coefficientFor (attackSeconds, sampleRate);
    release = coefficientFor (releaseSeconds, sampleRate);
    threshold = thresholdAmplitude;
    ratio = ratioValue;
    // Ratio 4 gives k1 = 1/3 and k2 = 0.75; an envelope at twice the threshold then gives gain
    // (0.5 + 1/3) × 0.75 = 0.625.
    k1 = 1.0f / (ratio - 1.0f);
    k2 = 1.0f / (k1 + 1.0f);
}

void PowerSupply::process (const float* in, float* out, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        const float level = std::fabs (x);
        // Release runs on every sample, even during an attack, so a steady level settles slightly
        // below its peak.
        envelope = envelope - envelope * release;
        if (envelope < level)
            envelope = envelope + (level - envelope) * attack;
        const float gain = envelope < threshold ? 1.0f : (threshold / envelope + k1) * k2;
        out[i] = gain * x;
    }
}
} // namespace DSPLib
