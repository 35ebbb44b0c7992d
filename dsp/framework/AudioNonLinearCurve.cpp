#include "AudioNonLinearCurve.h"
#include "SimdLanes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace DSPLib
{
namespace
{
    struct PreampTube
    {
        float a0, a1, a2, a3, a4, minimum, maximum;
    };

    constexpr PreampTube preampTubes[AudioNonLinearCurve::numTubeTypes] = {
        { 0.47988397f, -1.7458496f, -1.4632617f, 0.82414556f, 1.0662631f, -0.61768f, 0.83328f }, // 12AX7
        { 0.4f, -1.5f, -1.2f, 0.884f, 1.066f, -0.6325f, 0.7511f },                               // 12AT7
        { 0.35f, -1.3f, -1.1f, 1.8f, 2.166f, -0.4534f, 0.4966f },                                // 12AU7
    };

    struct PowerTube
    {
        float a0, a1, b0, b1, b2, minimum, maximum;
    };

    constexpr PowerTube powerTubes[AudioNonLinearCurve::numPowerTubeTypes] = {
        { 0.492f, -2.2f, 1.0f, -0.6479f, 1.662f, -1.0f, 1.0f },                               // 6V6GT
        { 0.49206388f, -2.206259f, 1.0f, -0.6478665f, 1.3620616f, -0.60028f, 1.0f },          // 6G6GB
        { 0.492f, -2.2f, 1.0f, -0.6479f, 1.962f, -1.0f, 1.0f },                               // EL34
        { 0.492f, -2.2f, 1.0f, -0.6479f, 3.162f, -1.0f, 1.0f },                               // EL84
    };
} // namespace

void AudioNonLinearCurve::processSymmetricRational (const float* in, float* out, uint32_t n)
{
    const Coefficients& k = coefficients;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        const float e = std::fabs (x) * inputGain;
        const float e2 = e * e;
        const float ratio = (k.a0 + k.a1 * e + k.a2 * e2) / (k.b0 + k.b1 * e + k.b2 * e2);
        out[i] = (x < 0.0f ? -ratio : ratio) * outputGain;
    }
}

namespace
{
    /** The constants of one call, as T (each lane holds the same value). */
    template <typename T>
    struct AntiderivativeTerms
    {
        T k0, k1, k2, k3, k4, low, high, atLow, atHigh, zero, one;

        __attribute__ ((always_inline)) explicit AntiderivativeTerms (const float (&c)[9])
            : k0 (lanes::splat<T> (c[0])), k1 (lanes::splat<T> (c[1])), k2 (lanes::splat<T> (c[2])),
              k3 (lanes::splat<T> (c[3])), k4 (lanes::splat<T> (c[4])), low (lanes::splat<T> (c[5])),
              high (lanes::splat<T> (c[6])), atLow (lanes::splat<T> (c[7])), atHigh (lanes::splat<T> (c[8])),
              zero (lanes::splat<T> (0.0f)), one (lanes::splat<T> (1.0f))
        {
        }

        /** The mean of the clamped polynomial over the line from a to b: the shares of the line
            below, within and above the clamp limits weigh the three pieces (a line without length
            lies within one piece). Selects rather than branches, so that lanes run side by side. */
        __attribute__ ((always_inline)) T meanBetween (T a, T b) const
        {
            using lanes::higherOf;
            using lanes::lowerOf;
            const T u = lowerOf (higherOf (a, low), high);
            const T v = lowerOf (higherOf (b, low), high);
            const T u2 = u * u;
            const T u3 = u2 * u;
            const T s1 = u + v;
            const T s2 = u2 + v * s1;
            const T s3 = u3 + v * s2;
            const T s4 = u3 * u + v * s3;
            const T inside = k0 + k1 * s1 + k2 * s2 + k3 * s3 + k4 * s4;
            const T still = lanes::pick<T> (b != a, zero, one);
            const T perStep = one / (b - a + still);
            const T below = (lowerOf (b, low) - lowerOf (a, low)) * perStep;
            const T above = (higherOf (b, high) - higherOf (a, high)) * perStep;
            const T within = (v - u) * perStep + still;
            return within * inside + below * atLow + above * atHigh;
        }
    };

    /** One call's run over its samples, a group of kWidth at a time: the curve's inputs of a group
        in one register, the line from each sample's predecessor (the group shifted by one, the last
        input of the group before first), the samples after the last group one by one. */
    struct AntiderivativeRun
    {
        const float (&constants)[9];
        float gain, offset, outGain;
        const float* in;
        float* out;
        uint32_t n;
        float before;

        template <uint32_t kWidth>
        __attribute__ ((always_inline)) void operator()()
        {
            using V = lanes::Floats<kWidth>;
            const AntiderivativeTerms<float> one (constants);
            const AntiderivativeTerms<V> group (constants);
            const V gains = lanes::splat<V> (gain), offsets = lanes::splat<V> (offset), outGains = lanes::splat<V> (outGain);
            uint32_t i = 0;
            for (; i + kWidth <= n; i += kWidth)
            {
                const V mapped = lanes::load<V> (in + i) * gains + offsets;
                lanes::store (out + i, group.meanBetween (lanes::shiftedIn (mapped, before), mapped) * outGains);
                before = mapped[kWidth - 1];
            }
            for (; i < n; ++i)
            {
                const float mapped = in[i] * gain + offset;
                out[i] = one.meanBetween (before, mapped) * outGain;
                before = mapped;
            }
        }
    };
} // namespace

void AudioNonLinearCurve::processPolynomialAntiderivative (const float* in, float* out, uint32_t n, float& previousInput)
{
    if (n == 0)
        return;
    const float gain = inputGain, offset = inputOffset, outGain = outputGain;
    const float low = clampMinimum, high = clampMaximum;
    // The curve beyond the clamp limits, once per call, in double.
    const auto exactlyAt = [this] (double c) {
        const Coefficients& q = coefficients;
        return float (q.a0 + c * (q.a1 + c * (q.a2 + c * (double (q.a3) + c * q.a4))));
    };
    // The mean of a0 + a1·c + … + a4·c⁴ between u and v is a0 + Σ a_m/(m + 1) · (u^m + u^(m−1)·v + … + v^m).
    const float constants[9] = { coefficients.a0,        coefficients.a1 / 2.0f, coefficients.a2 / 3.0f,
                                 coefficients.a3 / 4.0f, coefficients.a4 / 5.0f, low,
                                 high,                   exactlyAt (low),        exactlyAt (high) };
    AntiderivativeRun run { constants, gain, offset, outGain, in, out, n, previousInput * gain + offset };
    previousInput = in[n - 1];
    lanes::runWidest (run);
}

namespace
{
    /** The antiderivative of R(u) = (n0 + n1·u + n2·u²)/(d0 + d1·u + d2·u²) for a denominator with
        the real roots r1 ≠ r2, both off 0: R = q + A/(u − r1) + B/(u − r2), so
        H(u) = ∫0^u R = q·u + A·ln(1 − u/r1) + B·ln(1 − u/r2). Everything is taken through log1p,
        so that neither H near 0 nor the mean over a short step loses its digits. */
    struct RationalAntiderivative
    {
        float q = 0.0f, a = 0.0f, b = 0.0f, r1 = 0.0f, r2 = 0.0f;
        bool valid = false;

        explicit RationalAntiderivative (const AudioNonLinearCurve::Coefficients& k)
        {
            const double n0 = k.a0, n1 = k.a1, n2 = k.a2, d0 = k.b0, d1 = k.b1, d2 = k.b2;
            const double discriminant = d1 * d1 - 4.0 * d0 * d2;
            if (d2 == 0.0 || d0 == 0.0 || ! (discriminant > 0.0))
                return;
            const double half = -0.5 * (d1 + std::copysign (std::sqrt (discriminant), d1)); // no cancellation
            const double root1 = half / d2, root2 = d0 / half;
            const double quotient = n2 / d2;
            const double p1 = n1 - quotient * d1, p0 = n0 - quotient * d0; // R − q = (p1·u + p0)/D
            const double residue1 = (p1 * root1 + p0) / (d2 * (root1 - root2));
            const double residue2 = (p1 * root2 + p0) / (d2 * (root2 - root1));
            q = float (quotient);
            a = float (residue1);
            b = float (residue2);
            r1 = float (root1);
            r2 = float (root2);
            valid = std::isfinite (a) && std::isfinite (b) && r1 != r2;
        }

        float fromZero (float u) const { return q * u + a * std::log1p (-u / r1) + b * std::log1p (-u / r2); }

        /** (ln|v − r| − ln|u − r|)/(v − u) = log1p(t)/(t·(u − r)) with t = (v − u)/(u − r), also as
            v approaches u. A short step relative to the distance from the root (the usual case at
            the curves' rate) takes log1p(t)/t from its series instead, to within 1e-10. */
        static float logSlope (float u, float v, float r)
        {
            const float perDistance = 1.0f / (u - r);
            const float t = (v - u) * perDistance;
            if (std::fabs (t) < 1.0f / 32.0f)
                return perDistance * (1.0f + t * (-1.0f / 2.0f + t * (1.0f / 3.0f + t * (-1.0f / 4.0f + t * (1.0f / 5.0f - t / 6.0f)))));
            return std::log1p (t) / (v - u);
        }

        /** The mean of R between u and v. */
        float mean (float u, float v) const { return q + a * logSlope (u, v, r1) + b * logSlope (u, v, r2); }
    };
} // namespace

void AudioNonLinearCurve::processSymmetricRationalAntiderivative (const float* in, float* out, uint32_t n,
                                                                  float& previousInput)
{
    if (n == 0)
        return;
    const RationalAntiderivative antiderivative (coefficients);
    const float last = in[n - 1];
    if (! antiderivative.valid)
    {
        processSymmetricRational (in, out, n);
        previousInput = last;
        return;
    }
    // The curve is odd: H(|v|) is an antiderivative of it, and on one side of 0 its mean is the
    // mean of R between the magnitudes, with the side's sign.
    float a = previousInput * inputGain;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float b = in[i] * inputGain;
        float mean;
        if ((a < 0.0f) == (b < 0.0f))
        {
            const float m = antiderivative.mean (std::fabs (a), std::fabs (b));
            mean = b < 0.0f ? -m : m;
        }
        else
        {
            mean = (antiderivative.fromZero (std::fabs (b)) - antiderivative.fromZero (std::fabs (a))) / (b - a);
        }
        out[i] = mean * outputGain;
        a = b;
    }
    previousInput = last;
}

namespace
{
    /** The memoryless curves' constants as T (float, or lanes that each hold the same value) and
        their samples, with the scalar code's arithmetic lane by lane. */
    template <typename T>
    struct CurveTerms
    {
        T gain, offset, low, high, outGain, a0, a1, a2, a3, a4, b1, b2;

        __attribute__ ((always_inline)) CurveTerms (const AudioNonLinearCurve::Coefficients& k, float inputGain,
                                                    float inputOffset, float minimum, float maximum, float outputGain)
            : gain (lanes::splat<T> (inputGain)), offset (lanes::splat<T> (inputOffset)), low (lanes::splat<T> (minimum)),
              high (lanes::splat<T> (maximum)), outGain (lanes::splat<T> (outputGain)), a0 (lanes::splat<T> (k.a0)),
              a1 (lanes::splat<T> (k.a1)), a2 (lanes::splat<T> (k.a2)), a3 (lanes::splat<T> (k.a3)),
              a4 (lanes::splat<T> (k.a4)), b1 (lanes::splat<T> (k.b1)), b2 (lanes::splat<T> (k.b2))
        {
        }

        /** x·inputGain + inputOffset held within the clamp limits. */
        __attribute__ ((always_inline)) T clamped (T x) const
        {
            const T c = x * gain + offset;
            return lanes::pick<T> (c < low, low, lanes::pick<T> (c > high, high, c));
        }

        /** (a0 + a1·c + … + a4·c⁴)·outputGain. */
        __attribute__ ((always_inline)) T polynomial (T x) const
        {
            const T c = clamped (x);
            const T c2 = c * c;
            const T c3 = c2 * c;
            const T c4 = c3 * c;
            return (a0 + a1 * c + a2 * c2 + a3 * c3 + a4 * c4) * outGain;
        }

        /** (a0 + a1·c)/(1 + b1·c + b2·c²)·outputGain, the denominator and the quotient in double. The
            constant of the denominator is 1: every power-tube row holds b0 = 1. */
        __attribute__ ((always_inline)) T rational (T x) const
        {
            using D = typename lanes::DoublesOf<T>::type;
            const T c = clamped (x);
            const T numerator = a0 + a1 * c;
            const D denominator = D {} + 1.0 + lanes::widen (b1 * c) + lanes::widen (b2 * (c * c));
            return lanes::narrow<T> (lanes::widen (numerator) / denominator) * outGain;
        }
    };

    /** One of the curves over a block, kWidth samples at a time and then one by one. */
    template <bool isRational>
    struct CurveRun
    {
        const AudioNonLinearCurve::Coefficients& k;
        float gain, offset, low, high, outGain;
        const float* in;
        float* out;
        uint32_t n;

        template <typename T>
        __attribute__ ((always_inline)) T sample (const CurveTerms<T>& terms, T x) const
        {
            if constexpr (isRational)
                return terms.rational (x);
            else
                return terms.polynomial (x);
        }

        template <uint32_t kWidth>
        __attribute__ ((always_inline)) void operator()()
        {
            using V = lanes::Floats<kWidth>;
            const CurveTerms<V> group (k, gain, offset, low, high, outGain);
            const CurveTerms<float> one (k, gain, offset, low, high, outGain);
            uint32_t i = 0;
            for (; i + kWidth <= n; i += kWidth)
                lanes::store (out + i, sample (group, lanes::load<V> (in + i)));
            for (; i < n; ++i)
                out[i] = sample (one, in[i]);
        }
    };
} // namespace

void AudioNonLinearCurve::processPolynomial (const float* in, float* out, uint32_t n)
{
    CurveRun<false> run { coefficients, inputGain, inputOffset, clampMinimum, clampMaximum, outputGain, in, out, n };
    lanes::runWidest (run);
}

void AudioNonLinearCurve::processRational (const float* in, float* out, uint32_t n)
{
    CurveRun<true> run { coefficients, inputGain, inputOffset, clampMinimum, clampMaximum, outputGain, in, out, n };
    lanes::runWidest (run);
}

void AudioNonLinearCurve::setTubeType (int32_t index)
{
    if (index < 0 || index >= numTubeTypes)
        return;
    const PreampTube& row = preampTubes[index];
    coefficients.a0 = row.a0;
    coefficients.a1 = row.a1;
    coefficients.a2 = row.a2;
    coefficients.a3 = row.a3;
    coefficients.a4 = row.a4;
    setClamp (row.minimum, row.maximum);
    recentre();
}

void AudioNonLinearCurve::setPowerTubeType (int32_t index)
{
    if (index < 0 || index >= numPowerTubeTypes)
        return;
    const PowerTube& row = powerTubes[index];
    coefficients.a0 = row.a0;
    coefficients.a1 = row.a1;
    coefficients.b0 = row.b0;
    coefficients.b1 = row.b1;
    coefficients.b2 = row.b2;
    setClamp (row.minimum, row.maximum);
}

void AudioNonLinearCurve::recentreAt (float o)
{
    coefficients.a0 = coefficients.a0 - polynomialAt (o);
}
} // namespace DSPLib
