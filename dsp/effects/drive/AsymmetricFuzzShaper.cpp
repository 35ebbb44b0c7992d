#include "AsymmetricFuzzShaper.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kInputLimit = 4.0f;
    constexpr double kBranchSplit = -0.0178;
    constexpr float kUpperLimit = 0.961469293f;
    constexpr float kLowerLimit = -1.51145566f;
    // The upper branch, x ≥ kBranchSplit: numerator and (monic) denominator, x³ first.
    constexpr double kNumerator[4] { -46.8574219, -4.68444872, -1.49085689, -0.00128400931 };
    constexpr double kDenominator[4] { 1.0, 0.345214695, 0.031581562, 0.00155235163 };

    template <typename T>
    T cubicAt (const double (&c)[4], T x)
    {
        return ((T (c[0]) * x + T (c[1])) * x + T (c[2])) * x + T (c[3]);
    }

    /** The three roots of a monic cubic, by Durand-Kerner iteration from the usual start. */
    void cubicRoots (const double (&c)[4], std::complex<double> (&roots)[3])
    {
        const std::complex<double> seed (0.4, 0.9);
        roots[0] = 1.0;
        roots[1] = seed;
        roots[2] = seed * seed;
        for (int iteration = 0; iteration < 500; ++iteration)
            for (int i = 0; i < 3; ++i)
            {
                std::complex<double> product = 1.0;
                for (int j = 0; j < 3; ++j)
                    if (j != i)
                        product *= roots[i] - roots[j];
                roots[i] -= cubicAt (c, roots[i]) / product;
            }
    }

    /** Where gain·N/D on the upper branch equals level, between lo and hi (it falls from lo to hi). */
    double crossing (double gain, double level, double lo, double hi)
    {
        for (int i = 0; i < 200; ++i)
        {
            const double mid = 0.5 * (lo + hi);
            if (gain * cubicAt (kNumerator, mid) / cubicAt (kDenominator, mid) > level)
                lo = mid;
            else
                hi = mid;
        }
        return 0.5 * (lo + hi);
    }
} // namespace

float AsymmetricFuzzShaper::shape (float x, float gain)
{
    x = x > kInputLimit ? kInputLimit : (x < -kInputLimit ? -kInputLimit : x);
    const float x2 = x * x;
    const float x3 = x2 * x;
    float y;
    if (double (x) >= kBranchSplit)
        y = (-46.8574219f * x3 - 4.68444872f * x2 - 1.49085689f * x - 0.00128400931f)
          / (x3 + 0.345214695f * x2 + 0.031581562f * x + 0.00155235163f);
    else
        y = (29.8055496f * x3 + 1.95072031f * x2 + 0.0423351191f * x + 0.000297740102f)
          / (x3 + 0.0651428476f * x2 + 0.00140312873f * x + 0.00000973869464f);
    y *= gain;
    if (double (y) > 0.961469292337)
        y = kUpperLimit;
    if (double (y) < -1.51145562397)
        y = kLowerLimit;
    return y;
}

AsymmetricFuzzShaper::AsymmetricFuzzShaper (float curveGain) : gain (curveGain)
{
    const double g = gain;
    upperValue = kUpperLimit;
    lowerValue = kLowerLimit;
    leaves = crossing (g, 0.961469292337, kBranchSplit, 0.0);
    reaches = crossing (g, -1.51145562397, 0.0, 0.1);
    // N/D = leading + Q/D, Q/D = Σ residue_i/(x − root_i) with residue_i = Q(root_i)/D'(root_i).
    leading = kNumerator[0];
    cubicRoots (kDenominator, roots);
    for (int i = 0; i < 3; ++i)
    {
        const std::complex<double> r = roots[i];
        const std::complex<double> q = cubicAt (kNumerator, r) - leading * cubicAt (kDenominator, r);
        const std::complex<double> slope = (3.0 * r + 2.0 * kDenominator[1]) * r + kDenominator[2];
        residues[i] = q / slope;
    }
    branchAtLeaves = branchIntegral (leaves);
    atReaches = g * (branchIntegral (reaches) - branchAtLeaves);
    reset();
}

double AsymmetricFuzzShaper::branchIntegral (double x) const
{
    // The complex pair's terms are conjugates: their sum, and the real root's, is the real part.
    std::complex<double> sum = leading * x;
    for (int i = 0; i < 3; ++i)
        sum += residues[i] * std::log (x - roots[i]);
    return sum.real();
}

double AsymmetricFuzzShaper::antiderivative (double x) const
{
    if (x < leaves)
        return upperValue * (x - leaves);
    if (x > reaches)
        return atReaches + lowerValue * (x - reaches);
    return double (gain) * (branchIntegral (x) - branchAtLeaves); // a NaN passes through here
}

void AsymmetricFuzzShaper::process (float* x, uint32_t n)
{
    // Steps this short take the curve at their midpoint: the quotient would lose its digits.
    constexpr double kShortStep = 1e-6;
    for (uint32_t i = 0; i < n; ++i)
    {
        float current = x[i];
        current = current > kInputLimit ? kInputLimit : (current < -kInputLimit ? -kInputLimit : current);
        const double step = double (current) - double (previousInput);
        if (std::fabs (step) < kShortStep)
        {
            // The antiderivative (logarithms near 0, where silence sits) waits until a long step needs it.
            x[i] = shape (float (0.5 * (double (current) + double (previousInput))), gain);
            previousKnown = previousKnown && current == previousInput;
        }
        else
        {
            if (! previousKnown)
                previousAntiderivative = antiderivative (previousInput);
            const double g = antiderivative (current); // a NaN stays NaN
            x[i] = float ((g - previousAntiderivative) / step);
            previousAntiderivative = g;
            previousKnown = true;
        }
        previousInput = current;
    }
}

void AsymmetricFuzzShaper::reset()
{
    previousInput = 0.0f;
    previousAntiderivative = 0.0;
    previousKnown = false;
}
} // namespace DSPLib
