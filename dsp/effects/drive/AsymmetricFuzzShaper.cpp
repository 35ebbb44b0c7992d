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
    branchSecondAtLeaves = branchSecondIntegral (leaves);
    atReaches = g * (branchIntegral (reaches) - branchAtLeaves);
    secondAtReaches = secondAntiderivative (reaches);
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

double AsymmetricFuzzShaper::branchSecondIntegral (double x) const
{
    // The integral of residue·log (x − root) is residue·((x − root)·log (x − root) − (x − root)).
    std::complex<double> sum = 0.5 * leading * x * x;
    for (int i = 0; i < 3; ++i)
    {
        const std::complex<double> d = x - roots[i];
        sum += residues[i] * (d * std::log (d) - d);
    }
    return sum.real();
}

double AsymmetricFuzzShaper::secondAntiderivative (double x) const
{
    if (x < leaves)
        return 0.5 * upperValue * (x - leaves) * (x - leaves);
    if (x > reaches)
    {
        const double past = x - reaches;
        return secondAtReaches + atReaches * past + 0.5 * lowerValue * past * past;
    }
    return double (gain) * (branchSecondIntegral (x) - branchSecondAtLeaves - branchAtLeaves * (x - leaves));
}

double AsymmetricFuzzShaper::meanOfAntiderivative (double a, double b, double f2a, double f2b) const
{
    constexpr double kShortStep = 1e-5;
    if (std::fabs (a - b) < kShortStep)
        return antiderivative (0.5 * (a + b));
    return (f2a - f2b) / (a - b);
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
    // Below this a divided difference would lose its digits: the limit forms take over.
    constexpr double kShortStep = 1e-5;
    for (uint32_t i = 0; i < n; ++i)
    {
        float held = x[i];
        held = held > kInputLimit ? kInputLimit : (held < -kInputLimit ? -kInputLimit : held);
        const double x0 = held;
        const double span = x0 - x2;
        double y;
        bool secondAtX0Known = false, meanAheadKnown = false;
        double secondAtX0 = 0.0, meanAhead = 0.0;
        if (std::fabs (span) >= kShortStep || ! (span == span))
        {
            // The second divided difference of F2 over x2, x1, x0 (a NaN takes this way and stays NaN).
            if (! secondAtX1Known)
                secondAtX1 = secondAntiderivative (x1);
            secondAtX1Known = true;
            if (! meanBehindKnown)
                meanBehind = meanOfAntiderivative (x1, x2, secondAtX1, secondAntiderivative (x2));
            secondAtX0 = secondAntiderivative (x0);
            secondAtX0Known = true;
            meanAhead = meanOfAntiderivative (x0, x1, secondAtX0, secondAtX1);
            meanAheadKnown = true;
            y = 2.0 * (meanAhead - meanBehind) / span;
        }
        else
        {
            // x0 and x2 coincide: the triangle's two halves fold onto the line from x1 to their mean.
            const double mean = 0.5 * (x0 + x2);
            const double delta = mean - x1;
            if (std::fabs (delta) < kShortStep)
                y = shape (float (0.5 * (mean + x1)), gain);
            else
            {
                if (! secondAtX1Known)
                    secondAtX1 = secondAntiderivative (x1);
                secondAtX1Known = true;
                y = 2.0 / delta * (antiderivative (mean) + (secondAtX1 - secondAntiderivative (mean)) / delta);
            }
        }
        x[i] = float (y);
        x2 = x1;
        x1 = x0;
        meanBehind = meanAhead;
        meanBehindKnown = meanAheadKnown;
        secondAtX1 = secondAtX0;
        secondAtX1Known = secondAtX0Known;
    }
}

void AsymmetricFuzzShaper::reset()
{
    x1 = 0.0;
    x2 = 0.0;
    secondAtX1Known = false;
    meanBehindKnown = false;
}
} // namespace DSPLib
