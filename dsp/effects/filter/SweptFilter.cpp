/*
 * Follows the level of a detector signal and moves a second-order filter's centre with it.
 * EnvelopeSweep::tick steps the follower, turns its envelope into a frequency and hands that to
 * SweptFilter::tick, which computes fresh coefficients for each sample. The filter state s1 and s2
 * carries over from sample to sample, even when the design changes.
 */
#include "SweptFilter.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kTwoPi = 6.2831855f;
    /** 10^0.9: the band's peaking gain before it is scaled down. */
    const float kBandA = float (std::pow (10.0, 0.9));
} // namespace

// The floats 0.35f, 0.45f and 0.65f lie just below these limits as doubles, so they select
// lowpass, band and highpass. No float equals 0.65 exactly, which leaves passThrough to NaN, for
// which every comparison is false.
SweptDesign sweptDesignFor (float modeValue)
{
    const double m = double (modeValue);
    if (m < 0.35)
        return SweptDesign::lowpass;
    if (m < 0.45)
        return SweptDesign::band;
    if (m < 0.65)
        return SweptDesign::highpass;
    if (m > 0.65)
        return SweptDesign::bandWithDry;
    return SweptDesign::passThrough;
}

float SweptFilter::tick (float x, SweptDesign design, float hz, float q, float bandScale, float rate)
{
    const float w = kTwoPi * hz / rate;
    const float c = std::cos (w);
    const float sinW = std::sin (w);
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
    switch (design)
    {
        case SweptDesign::lowpass:
        {
            const float alpha = sinW / (2.0f * q);
            const float a0 = 1.0f + alpha;
            b0 = b2 = (1.0f - c) / 2.0f / a0;
            b1 = (1.0f - c) / a0;
            a1 = -2.0f * c / a0;
            a2 = (1.0f - alpha) / a0;
            break;
        }
        case SweptDesign::highpass:
        {
            const float alpha = sinW / (2.0f * q);
            const float a0 = 1.0f + alpha;
            // Evaluated in double and rounded once to float, unlike the low-pass; float arithmetic
            // could change the last bits.
            b0 = b2 = float ((1.0 + double (c)) / 2.0 / double (a0));
            b1 = -(1.0f + c) / a0;
            a1 = -2.0f * c / a0;
            a2 = (1.0f - alpha) / a0;
            break;
        }
        case SweptDesign::band:
        case SweptDesign::bandWithDry:
        {
            const float beta = sinW / q;
            // The gain is k far from the centre and k * kBandA squared at it. With bandScale 1
            // that is -18 dB and +18 dB.
            const float k = bandScale / kBandA;
            const float a0 = 1.0f + beta / kBandA;
            b0 = (1.0f + beta * kBandA) * k / a0;
            b1 = -2.0f * c * k / a0;
            b2 = (1.0f - beta * kBandA) * k / a0;
            a1 = -2.0f * c / a0;
            a2 = (1.0f - beta / kBandA) / a0;
            break;
        }
        case SweptDesign::passThrough:
            break;
    }
    // The products with x are float, but the state and the fed-back y stay double; yf is rounded
    // for the output alone.
    const double y = double (b0 * x) + s1;
    const float yf = float (y);
    s1 = double (b1 * x) + s2 - double (a1) * y;
    s2 = double (b2 * x) - double (a2) * y;
    // The dry half is added after the state update, so band and bandWithDry share the same
    // recursion.
    if (design == SweptDesign::bandWithDry)
        return 0.5f * x + 0.5f * yf;
    return yf;
}

void EnvelopeSweep::setSampleRate (float rate)
{
    sampleRate = rate;
    // The times are multiplied in float.
    follower.setAttackCoefficient (PeakFollower::coefficientFor (double (rate * kAttackSeconds)));
    follower.setReleaseCoefficient (PeakFollower::coefficientFor (double (rate * kReleaseSeconds)));
}

float EnvelopeSweep::centreHz() const
{
    const float e = follower.getEnvelope();
    const float span = highLimit - lowLimit;
    // With limits 200 and 3000 Hz, an envelope of 0.25 gives 900 Hz rising or 2300 Hz falling.
    // Detector gain can push the envelope past 1: 1.2 rising gives 3360 Hz, which is clamped to
    // 3000.
    const float f = rising ? lowLimit + span * e : highLimit - span * e;
    // Held to the limits, and below Nyquist at the lowest rates.
    return belowNyquist (std::clamp (f, lowLimit, highLimit), sampleRate);
}

float EnvelopeSweep::tick (float x, float xDetector)
{
    // The follower steps first, so the centre already reflects this sample's level.
    follower.step (std::fabs (xDetector) * detectorGain);
    return filter.tick (x, design, centreHz(), quality, bandScale, sampleRate);
}
} // namespace DSPLib
