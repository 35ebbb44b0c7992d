#include "ThreeBandSplitter.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    /** Per-sample gain smoothing: a 200 Hz one-pole at 44100 Hz (≈ 0.0280930), the same value at
        every sample rate. */
    const double gainSmoothing = 1.0 - std::exp (-2.0 * 3.14159265358979323846 * 200.0 / 44100.0);

    float smoothTowards (float current, float target)
    {
        return float (double (current) + (double (target) - double (current)) * gainSmoothing);
    }

    float interpolate (float from, float to, float f)
    {
        return (1.0f - f) * from + f * to;
    }
} // namespace

void ThreeBandSplitter::setKnob (float k)
{
    knob = k;
    update();
}

void ThreeBandSplitter::update()
{
    if (table == nullptr)
    {
        gLow = gMid = gHigh = 1.0f;
        return;
    }

    float t = 4.0f * knob;
    if (! (t > 0.0f)) // also NaN
        t = 0.0f;
    else if (t > 4.0f)
        t = 4.0f;
    int i = int (t);
    if (i > 3)
        i = 3;
    const float f = t - float (i);

    const Row& lower = (*table)[size_t (i)];
    const Row& upper = (*table)[size_t (i) + 1];
    gLow = interpolate (lower.lowGain, upper.lowGain, f);
    gMid = interpolate (lower.midGain, upper.midGain, f);
    gHigh = interpolate (lower.highGain, upper.highGain, f);

    const float lowerA = interpolate (lower.lowerSplitA, upper.lowerSplitA, f);
    lowerSplit.setA (lowerA);
    lowerSplit.setB1 (-(1.0f - lowerA));
    const float upperA = interpolate (lower.upperSplitA, upper.upperSplitA, f);
    upperSplit.setA (upperA);
    upperSplit.setB1 (-(1.0f - upperA));
}

void ThreeBandSplitter::process (const float* in, float* out, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        const float low = lowerSplit.lowpassSample (x);
        const float lowAndMid = upperSplit.lowpassSample (x);
        const float mid = lowAndMid - low;
        const float high = x - lowAndMid;
        sLow = smoothTowards (sLow, gLow);
        sMid = smoothTowards (sMid, gMid);
        sHigh = smoothTowards (sHigh, gHigh);
        out[i] = sLow * low + sMid * mid + sHigh * high;
    }
}
} // namespace DSPLib
