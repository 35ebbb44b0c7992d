/*
 * Designs filter sections and runs them over float samples, singly or as a chain. A design turns
 * gain, frequency and rate into coefficients divided by a0 and passes them to store, which leaves
 * the state alone; the processing loops read the active set and carry two state values from call
 * to call. The smoothed peak needs preparePeak first, and again after a rate change, because
 * smoothPeakGain reuses the angle kept there. Chains are cut into groups of up to four sections
 * that share one sample loop.
 */
#include "FiltBiQuad.h"

#include "DspConstants.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** The cookbook's common terms at one frequency. */
    struct Angle
    {
        float sinW0;
        float cosW0;
    };

    Angle angleTerms (float f, float sampleRate)
    {
        // At a quarter of the sample rate w0 is π/2, so the sine is about 1 and the cosine about
        // 0.
        const float w0 = kTwoPiFloat * f / sampleRate;
        return { std::sin (w0), std::cos (w0) };
    }

    /** A = 10^(gain/40), evaluated in double and rounded to float. */
    float amplitudeOf (float gainDb)
    {
        // The divisor is 40 because peaks and shelves reach A squared: 12 dB gives A ≈ 1.995, and
        // a peak's centre gain is A² ≈ 3.98, which is 12 dB.
        return float (std::pow (10.0, double (gainDb) / 40.0));
    }

    BiQuadCoefficients normalised (float b0, float b1, float b2, float a0, float a1, float a2)
    {
        return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
    }

    /** The shelves' alpha for the slope argument (S = slope / 4). */
    float shelfAlpha (float sinW0, float a, float slope)
    {
        // The slope must be above 0. At slope 4, s is 1 and the gain term vanishes, leaving alpha
        // = sinW0 / √2 at any gain.
        const float s = slope * 0.25f;
        return sinW0 / 2.0f * std::sqrt ((a + 1.0f / a) * (1.0f / s - 1.0f) + 2.0f);
    }
} // namespace

void FiltBiQuad::store (const BiQuadCoefficients& c)
{
    active = c;
    target = c;
}

void FiltBiQuad::designPeak (float a, float alpha, float cosW0)
{
    // With a = 1 the numerator equals the denominator, so a 0 dB peak passes its input unchanged.
    store (normalised (1.0f + alpha * a, -2.0f * cosW0, 1.0f - alpha * a,
                       1.0f + alpha / a, -2.0f * cosW0, 1.0f - alpha / a));
}

void FiltBiQuad::setPeak (float gainDb, float f, float q, float sampleRate)
{
    const Angle t = angleTerms (f, sampleRate);
    designPeak (amplitudeOf (gainDb), t.sinW0 / (2.0f * q), t.cosW0);
}

void FiltBiQuad::setLowpass (float gainDb, float f, float q, float sampleRate)
{
    const Angle t = angleTerms (f, sampleRate);
    const float a = amplitudeOf (gainDb);
    const float alpha = t.sinW0 / (2.0f * q);
    const float oneMinusCos = 1.0f - t.cosW0;
    // At 0 Hz the numerator sums to 2a(1 − cos) and the denominator to 2(1 − cos), which leaves
    // gain a; at Nyquist the numerator cancels to zero.
    store (normalised (a * (oneMinusCos / 2.0f), a * oneMinusCos, a * (oneMinusCos / 2.0f),
                       1.0f + alpha, -2.0f * t.cosW0, 1.0f - alpha));
}

void FiltBiQuad::setHighpass (float gainDb, float f, float q, float sampleRate)
{
    const Angle t = angleTerms (f, sampleRate);
    const float a = amplitudeOf (gainDb);
    const float alpha = t.sinW0 / (2.0f * q);
    const float onePlusCos = 1.0f + t.cosW0;
    // The negated middle term puts the zeros at 0 Hz; at Nyquist the sums are 2a(1 + cos) over 2(1
    // + cos), again gain a.
    store (normalised (a * (onePlusCos / 2.0f), a * -onePlusCos, a * (onePlusCos / 2.0f),
                       1.0f + alpha, -2.0f * t.cosW0, 1.0f - alpha));
}

void FiltBiQuad::setBandpass (float gainDb, float f, float q, float sampleRate)
{
    const Angle t = angleTerms (f, sampleRate);
    const float a = amplitudeOf (gainDb);
    const float alpha = t.sinW0 / (2.0f * q);
    // Opposite outer terms and no middle term give zeros at both 0 Hz and Nyquist.
    store (normalised (a * alpha, 0.0f, -a * alpha, 1.0f + alpha, -2.0f * t.cosW0, 1.0f - alpha));
}

void FiltBiQuad::setLowShelf (float gainDb, float f, float slope, float sampleRate)
{
    const Angle t = angleTerms (f, sampleRate);
    const float a = amplitudeOf (gainDb);
    const float twoSqrtAAlpha = 2.0f * std::sqrt (a) * shelfAlpha (t.sinW0, a, slope);
    const float c = t.cosW0;
    // The coefficient sums give a² at 0 Hz, the full gain in dB, and exactly 1 at Nyquist.
    store (normalised (a * ((a + 1.0f) - (a - 1.0f) * c + twoSqrtAAlpha),
                       2.0f * a * ((a - 1.0f) - (a + 1.0f) * c),
                       a * ((a + 1.0f) - (a - 1.0f) * c - twoSqrtAAlpha),
                       (a + 1.0f) + (a - 1.0f) * c + twoSqrtAAlpha,
                       -2.0f * ((a - 1.0f) + (a + 1.0f) * c),
                       (a + 1.0f) + (a - 1.0f) * c - twoSqrtAAlpha));
}

void FiltBiQuad::setHighShelf (float gainDb, float f, float slope, float sampleRate)
{
    const Angle t = angleTerms (f, sampleRate);
    const float a = amplitudeOf (gainDb);
    const float twoSqrtAAlpha = 2.0f * std::sqrt (a) * shelfAlpha (t.sinW0, a, slope);
    const float c = t.cosW0;
    // The low shelf with the sign of each cosine term and of both middle coefficients turned, so
    // a² lands at Nyquist and 1 at 0 Hz.
    store (normalised (a * ((a + 1.0f) + (a - 1.0f) * c + twoSqrtAAlpha),
                       -2.0f * a * ((a - 1.0f) + (a + 1.0f) * c),
                       a * ((a + 1.0f) + (a - 1.0f) * c - twoSqrtAAlpha),
                       (a + 1.0f) - (a - 1.0f) * c + twoSqrtAAlpha,
                       2.0f * ((a - 1.0f) - (a + 1.0f) * c),
                       (a + 1.0f) - (a - 1.0f) * c - twoSqrtAAlpha));
}

void FiltBiQuad::setFirstOrderShelf (double lowGain, double highGain, double f, float sampleRate)
{
    const double g = lowGain;
    const double h = highGain;

    // Prototype (P + Q·z⁻¹) / (1 + k·z⁻¹): gain g at 0 Hz, h at Nyquist, sqrt(g·h) at fs/4.
    const double e = float (std::sqrt (g * h));
    const double d = g * g + h * h - 2.0 * e * e;
    double k = 0.0;
    // Equal gains such as 1 and 1 make d zero; k then stays 0, q becomes 0 and the result is a
    // flat gain.
    if (d != 0.0)
    {
        const double m = float ((h * h - g * g) / d);
        // The condition at fs/4 reduces to k² − 2mk + 1 = 0, whose roots multiply to 1. Taking the
        // sign of m picks the smaller root, which keeps the pole inside the unit circle. Gains 1
        // and 2 give d = 1, m = 3 and k ≈ 0.172.
        const double sigma = m > 0.0 ? 1.0 : -1.0;
        // |m| >= 1 in exact arithmetic; for gains a rounding apart m can land just inside, where
        // the root would be NaN.
        k = float (m - sigma * std::sqrt (std::max (m * m - 1.0, 0.0)));
    }
    // p and q follow from the end gains: p + q = g(1 + k) and p − q = h(1 − k).
    const double p = float (((g + h) + k * (g - h)) / 2.0);
    const double q = float ((k * (g + h) + (g - h)) / 2.0);

    // z⁻¹ → (z⁻¹ + u) / (1 + u·z⁻¹) keeps both end gains and moves the mean-gain point.
    const double pi = double (kPiFloat);
    const double quarterPi = double (kPiFloat / 4.0f);
    const double w = pi * f / (2.0 * double (sampleRate));
    // For f between 0 and the sample rate, u stays between −1 and 1. At f = fs/2 it is about 0,
    // and the prototype is kept as it is.
    const double u = float (std::sin (w - quarterPi) / std::sin (w + quarterPi));

    // The substitution leaves 1 + u·k as the constant term of the denominator; dividing by it
    // restores a0 = 1.
    const double norm = u * k + 1.0;
    store ({ float ((u * q + p) / norm), float ((u * p + q) / norm), 0.0f, float ((u + k) / norm), 0.0f });
}

void FiltBiQuad::preparePeak (float f, float q, float sampleRate)
{
    const Angle t = angleTerms (f, sampleRate);
    peakAlpha = t.sinW0 / (2.0f * q);
    peakCosW0 = t.cosW0;
}

void FiltBiQuad::smoothPeakGain (float targetDb)
{
    // From 0 dB towards 12 dB the first calls give 0.12 and then 0.2388 dB. The step is per call,
    // so the glide time depends on the block length.
    peakGainDb = peakGainDb + (targetDb - peakGainDb) * 0.01f;
    designPeak (amplitudeOf (peakGainDb), peakAlpha, peakCosW0);
}

void FiltBiQuad::setCoefficients (float b0, float b1, float b2, float a1, float a2)
{
    store ({ b0, b1, b2, a1, a2 });
}

void FiltBiQuad::setIdentity()
{
    // Assigned directly because store would overwrite the target copy too.
    active = {};
    reset();
}

void FiltBiQuad::reset()
{
    s1 = 0.0;
    s2 = 0.0;
}

float FiltBiQuad::tick (float x)
{
    const BiQuadCoefficients& c = active;
    const float y = float (double (c.b0 * x) + s1);
    // s1 takes the previous s2, so it must be updated before s2 is.
    s1 = double (c.b1 * x) - double (c.a1 * y) + s2;
    s2 = double (c.b2 * x) - double (c.a2 * y);
    return y;
}

void FiltBiQuad::process (const float* in, float* out, uint32_t n)
{
    // tick's arithmetic with the coefficients and the state in locals: written through `this`, each
    // output store could alias them and would force a reload every sample.
    const BiQuadCoefficients c = active;
    double state1 = s1;
    double state2 = s2;
    for (uint32_t i = 0; i < n; ++i)
    {
        // The input is read before out[i] is written, which is what allows in and out to be the
        // same buffer.
        const float x = in[i];
        const float y = float (double (c.b0 * x) + state1);
        state1 = double (c.b1 * x) - double (c.a1 * y) + state2;
        state2 = double (c.b2 * x) - double (c.a2 * y);
        out[i] = y;
    }
    s1 = state1;
    s2 = state2;
}

void FiltBiQuad::processHighPrecision (const float* in, float* out, uint32_t n)
{
    const BiQuadCoefficients c = active;
    double state1 = s1;
    double state2 = s2;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        const double y = double (c.b0 * x) + state1;
        // a1 is widened before the multiplication, so the unrounded y feeds back; in process that
        // product is formed in float. The input products are still float here.
        state1 = double (c.b1 * x) - double (c.a1) * y + state2;
        state2 = double (c.b2 * x) - double (c.a2) * y;
        out[i] = float (y);
    }
    s1 = state1;
    s2 = state2;
}
template <size_t kSections, bool highPrecision>
void FiltBiQuad::runSeries (FiltBiQuad* const* sections, const float* in, float* out, uint32_t n)
{
    // Locals the compiler keeps in registers once the section loops are unrolled.
    BiQuadCoefficients c[kSections];
    double state1[kSections], state2[kSections];
    for (size_t k = 0; k < kSections; ++k)
    {
        // Each state is loaded once per block, so the sections of a group must be distinct
        // objects; a repeated one would run on two separate copies.
        c[k] = sections[k]->active;
        state1[k] = sections[k]->s1;
        state2[k] = sections[k]->s2;
    }
    for (uint32_t i = 0; i < n; ++i)
    {
        float x = in[i];
#pragma GCC unroll 4
        for (size_t k = 0; k < kSections; ++k)
        {
            // A template constant, so each instantiation settles this branch at compile time.
            if (highPrecision)
            {
                // processHighPrecision's arithmetic.
                const double y = double (c[k].b0 * x) + state1[k];
                state1[k] = double (c[k].b1 * x) - double (c[k].a1) * y + state2[k];
                state2[k] = double (c[k].b2 * x) - double (c[k].a2) * y;
                // Rounded between sections, as it would be if separate calls passed the signal on
                // through a float buffer.
                x = float (y);
            }
            else
            {
                // process's (and tick's) arithmetic.
                const float y = float (double (c[k].b0 * x) + state1[k]);
                state1[k] = double (c[k].b1 * x) - double (c[k].a1 * y) + state2[k];
                state2[k] = double (c[k].b2 * x) - double (c[k].a2 * y);
                x = y;
            }
        }
        out[i] = x;
    }
    // Without this write-back the next block would resume from stale state.
    for (size_t k = 0; k < kSections; ++k)
    {
        sections[k]->s1 = state1[k];
        sections[k]->s2 = state2[k];
    }
}

template <bool highPrecision>
void FiltBiQuad::dispatchSeries (FiltBiQuad* const* sections, size_t count, const float* in, float* out, uint32_t n)
{
    if (count == 0)
    {
        // An empty chain still has to deliver its input, unless it is already in place.
        if (in != out)
            std::copy (in, in + n, out);
        return;
    }
    // Groups of up to four sections; the first group reads in, every later one its output.
    for (size_t first = 0; first < count; first += 4)
    {
        const float* source = first == 0 ? in : out;
        // Six sections run as a group of four from in to out, then a group of two in place on out.
        switch (std::min<size_t> (count - first, 4))
        {
            case 1: runSeries<1, highPrecision> (sections + first, source, out, n); break;
            case 2: runSeries<2, highPrecision> (sections + first, source, out, n); break;
            case 3: runSeries<3, highPrecision> (sections + first, source, out, n); break;
            default: runSeries<4, highPrecision> (sections + first, source, out, n); break;
        }
    }
}

void FiltBiQuad::processSeries (FiltBiQuad* const* sections, size_t count, const float* in, float* out, uint32_t n)
{
    dispatchSeries<false> (sections, count, in, out, n);
}

void FiltBiQuad::processSeriesHighPrecision (FiltBiQuad* const* sections, size_t count, const float* in, float* out, uint32_t n)
{
    dispatchSeries<true> (sections, count, in, out, n);
}
} // namespace DSPLib
