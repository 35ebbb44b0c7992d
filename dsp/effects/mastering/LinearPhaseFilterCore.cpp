/*
 * Turns EQ settings into FIR taps: biquad coefficients are computed, an impulse is run through the
 * recursion, and the rotated response is windowed. The biquad is designed on a copy, and settings,
 * coefficients and taps change together only once it has been accepted. A refused design therefore
 * leaves the three consistent with each other.
 */
#include "LinearPhaseFilterCore.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kPi = 3.14159265358979f;

    // a0 is left out because the caller has already normalised it to 1. A NaN a0 gets past the
    // test for zero but turns the quotients into NaN, so it is caught here.
    bool allFinite (const LinearPhaseFilterCore::Coefficients& c)
    {
        return std::isfinite (c.b0) && std::isfinite (c.b1) && std::isfinite (c.b2) && std::isfinite (c.a1)
            && std::isfinite (c.a2);
    }
} // namespace

double LinearPhaseFilterCore::window (int32_t j)
{
    return 0.54 - 0.46 * std::cos (2.0 * 3.14159265358979323846 * double (j) / double (kTaps - 1));
}

bool LinearPhaseFilterCore::designBiquad (int32_t type, float gainDb, float q, float frequency, Coefficients& c)
{
    // Written as a negated comparison so that a NaN is refused as well.
    if (! (q > 0.0f))
        return false;
    // A is the square root of the linear gain, because the peak's centre gain is (alpha * A) /
    // (alpha / A) = A * A. For 12 dB the gain is about 3.98 and A about 2.0.
    const float A = std::sqrt (std::pow (10.0f, gainDb / 20.0f));
    const float w = frequency * 2.0f * kPi;
    const float alpha = std::sin (w) / (2.0f * q);
    const float cw = std::cos (w);
    const float rootA = std::sqrt (A);
    Coefficients d;
    switch (type)
    {
        case kPeak: d = { 1.0f + alpha * A, -2.0f * cw, 1.0f - alpha * A, 1.0f + alpha / A, -2.0f * cw, 1.0f - alpha / A }; break;
        case kLowShelf:
            d = { A * ((A + 1.0f) - (A - 1.0f) * cw + 2.0f * rootA * alpha), 2.0f * A * ((A - 1.0f) - (A + 1.0f) * cw),
                  A * ((A + 1.0f) - (A - 1.0f) * cw - 2.0f * rootA * alpha), (A + 1.0f) + (A - 1.0f) * cw + 2.0f * rootA * alpha,
                  -2.0f * ((A - 1.0f) + (A + 1.0f) * cw), (A + 1.0f) + (A - 1.0f) * cw - 2.0f * rootA * alpha };
            break;
        case kHighShelf:
            d = { A * ((A + 1.0f) + (A - 1.0f) * cw + 2.0f * rootA * alpha), -2.0f * A * ((A - 1.0f) + (A + 1.0f) * cw),
                  A * ((A + 1.0f) + (A - 1.0f) * cw - 2.0f * rootA * alpha), (A + 1.0f) - (A - 1.0f) * cw + 2.0f * rootA * alpha,
                  2.0f * ((A - 1.0f) - (A + 1.0f) * cw), (A + 1.0f) - (A - 1.0f) * cw - 2.0f * rootA * alpha };
            break;
        case kLowPass: d = { (1.0f - cw) / 2.0f, 1.0f - cw, (1.0f - cw) / 2.0f, 1.0f + alpha, -2.0f * cw, 1.0f - alpha }; break;
        case kHighPass: d = { (1.0f + cw) / 2.0f, -(1.0f + cw), (1.0f + cw) / 2.0f, 1.0f + alpha, -2.0f * cw, 1.0f - alpha }; break;
        default: return true; // the coefficients stay as they are
    }
    if (d.a0 == 0.0f)
        return false;
    // The right side is evaluated in full before the assignment, so the old a0 divides all the
    // terms.
    d = { d.b0 / d.a0, d.b1 / d.a0, d.b2 / d.a0, 1.0f, d.a1 / d.a0, d.a2 / d.a0 };
    if (! allFinite (d))
        return false;
    c = d;
    return true;
}

bool LinearPhaseFilterCore::design (int32_t newType, float newGainDb, float newQ, float newFrequency)
{
    // Starts from the current coefficients because designBiquad reports success for an unknown
    // type without writing to its output.
    Coefficients designed = coefficients;
    if (! designBiquad (newType, newGainDb, newQ, newFrequency, designed))
        return false;
    type = newType;
    gainDb = newGainDb;
    q = newQ;
    frequency = newFrequency;
    coefficients = designed;
    buildFir();
    return true;
}

void LinearPhaseFilterCore::buildFir()
{
    // The impulse response in direct form I, rotated so that h[0] lands on tap 127; only the
    // first 256 places of the 1024-sample frame are kept.
    const Coefficients& c = coefficients;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    std::array<float, kResponseLength> frame {};
    for (int32_t m = 0; m < kResponseLength; ++m)
    {
        const float x = m == 0 ? 1.0f : 0.0f;
        const float y = c.b0 * x + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        // m = 0 lands on place 127 and m = 128 on place 255, the last one kept. From m = 897 the
        // index wraps to place 0, which is how the tail reaches the first taps.
        frame[size_t ((m + kDelay) % kResponseLength)] = y;
    }
    for (int32_t j = 0; j < kTaps; ++j)
        taps[size_t (j)] = float (window (j) * double (frame[size_t (j)]));
}
} // namespace DSPLib
