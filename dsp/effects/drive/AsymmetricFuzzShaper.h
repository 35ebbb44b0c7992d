#pragma once

#include <complex>
#include <cstdint>

namespace DSPLib
{
/** The inverting asymmetric fuzz shaper of the fuzz family and the harmonised fuzz:
    y = limit (gain·N(x)/D(x)), two cubic rational branches split at x = −0.0178 and limited to
    [−1.51145566, 0.961469293]. Silence maps to gain·−0.82714, a small positive input towards the
    lower limit, a small negative one towards the upper; neither denominator has a root on its own
    branch. The input is held to ±4, where both branches have long reached their limits.

    The curve is almost a step (slope about −940·gain at 0), so its harmonics fold back at any rate,
    and a first-order anti-derivative form leaves a pedal's brighter voicings only just 60 dB below
    the tone. process runs it in its second-order anti-derivative form (Bilbao, Esqueda, Parker and
    Välimäki, IEEE SPL 2017): each output is the curve averaged with a triangular weight over the
    lines through the last three inputs, the second divided difference of its second
    antiderivative; it delays by one sample. The curve leaves its upper limit at a and reaches its
    lower one at b, both within a few thousandths of 0 and on the upper branch, so its
    antiderivatives are polynomials below a and above b and, between them, the branch's integrals:
    polynomials plus logarithm terms over the denominator's roots (one real, two complex), in
    double precision. In place allowed; the last two inputs are the state. */
class AsymmetricFuzzShaper
{
public:
    /** The harmonised fuzz's voicing: the same curve 45/31 hotter before its limits. */
    static constexpr float kHarmonisedGain = 45.0f / 31.0f;

    /** Not while processing: finds the limits' crossings and the branch's partial fractions. */
    explicit AsymmetricFuzzShaper (float gain = 1.0f);

    /** Any thread: the curve itself at one sample, in single precision (no anti-aliasing). A NaN
        stays NaN. */
    static float shape (float x, float gain = 1.0f);

    /** Audio thread: the anti-aliased curve over n samples in place. */
    void process (float* x, uint32_t n);
    /** Audio thread: forgets the previous input. */
    void reset();

    /** The first and second antiderivatives of the limited curve (both 0 where the curve leaves
        its upper limit). */
    double antiderivative (double x) const;
    double secondAntiderivative (double x) const;

private:
    double branchIntegral (double x) const;
    double branchSecondIntegral (double x) const;
    /** (F2(a) − F2(b)) / (a − b), the mean of F1 over [b, a]; f2a and f2b are F2 there. */
    double meanOfAntiderivative (double a, double b, double f2a, double f2b) const;

    float gain;
    double leaves = 0.0, reaches = 0.0;       // a and b
    double upperValue = 0.0, lowerValue = 0.0; // the limits as the curve returns them
    double atReaches = 0.0;                    // the antiderivative at b
    double secondAtReaches = 0.0;              // the second antiderivative at b
    double leading = 0.0;                      // N/D = leading + Q/D
    std::complex<double> roots[3], residues[3];
    double branchAtLeaves = 0.0, branchSecondAtLeaves = 0.0;
    // The last two inputs, x1 the newer; F2 at x1 and the mean of F1 over [x2, x1], each worked
    // out only when a long step needs it (silence sits where the logarithms are).
    double x1 = 0.0, x2 = 0.0;
    double secondAtX1 = 0.0, meanBehind = 0.0;
    bool secondAtX1Known = false, meanBehindKnown = false;
};
} // namespace DSPLib
