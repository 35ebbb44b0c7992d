/*
 * Splits a signal into three bands with two one-pole low-passes and sums them again with gliding
 * gains. A new table reaches the sound only through update(), which writes the gain targets and
 * the filter coefficients. process() then moves the smoothed gains towards those targets sample by
 * sample, while new coefficients apply in full from the next call. Filter histories and smoothed
 * gains carry over from one call to the next.
 */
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
        // Equal gains make the sum low + (lowAndMid - low) + (x - lowAndMid), which is x whatever
        // the coefficients.
        gLow = gMid = gHigh = 1.0f;
        return;
    }

    float t = 4.0f * knob;
    if (! (t > 0.0f)) // also NaN
        t = 0.0f;
    else if (t > 4.0f)
        t = 4.0f;
    // Knob 0.6 gives t = 2.4, so rows 2 and 3 with f = 0.4. Knob 1 gives t = 4, held to row 3 with
    // f = 1, which keeps row i + 1 inside the table.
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
    // With b1 = -(1 - a) the split computes y = a·x + (1 - a)·y, so a constant input passes at
    // gain 1.
    lowerSplit.setB1 (-(1.0f - lowerA));
    const float upperA = interpolate (lower.upperSplitA, upper.upperSplitA, f);
    upperSplit.setA (upperA);
    upperSplit.setB1 (-(1.0f - upperA));
}

void ThreeBandSplitter::process (const float* in, float* out, uint32_t n)
{
    // The two low-passes' histories and the smoothed gains in locals: written through `this`, each
    // output store could alias them and would force a reload every sample.
    const float lowerA = lowerSplit.getA(), lowerB1 = lowerSplit.getB1();
    const float upperA = upperSplit.getA(), upperB1 = upperSplit.getB1();
    float lowerY = lowerSplit.getY1(), upperY = upperSplit.getY1();
    float smoothLow = sLow, smoothMid = sMid, smoothHigh = sHigh;
    const float targetLow = gLow, targetMid = gMid, targetHigh = gHigh;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        // FiltOnePole::lowpassSample, each split.
        lowerY = lowerA * x - lowerB1 * lowerY;
        upperY = upperA * x - upperB1 * upperY;
        const float low = lowerY;
        const float lowAndMid = upperY;
        const float mid = lowAndMid - low;
        const float high = x - lowAndMid;
        smoothLow = smoothTowards (smoothLow, targetLow);
        smoothMid = smoothTowards (smoothMid, targetMid);
        smoothHigh = smoothTowards (smoothHigh, targetHigh);
        out[i] = smoothLow * low + smoothMid * mid + smoothHigh * high;
    }
    lowerSplit.setY1 (lowerY);
    upperSplit.setY1 (upperY);
    sLow = smoothLow;
    sMid = smoothMid;
    sHigh = smoothHigh;
}
} // namespace DSPLib
