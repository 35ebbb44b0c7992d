/*
 * Checks the curve's plain kinds against formulas evaluated in double, and its antiderivative
 * kinds against numerical integration of those same formulas. An input is mapped to x·gain +
 * offset, then clamped where the kind clamps, shaped, and scaled by the output gain; the expected
 * values retrace that path by hand. The first half covers table loading, recentring and the three
 * plain kinds, mostly one sample at a time. The second half covers the kinds that average the
 * curve between consecutive inputs, whose memory is a previous-input float owned by the caller.
 * That float has to be carried from block to block and set afresh before an unrelated signal.
 */
#include "framework/AudioNonLinearCurve.h"

#include "AliasProbe.h"
#include "BlockSplit.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <vector>

using namespace DSPLib;
using namespace testsupport;

namespace
{
// Calls the chosen block method through a member pointer with a block of one sample, so single
// values can be compared with a formula. It fits the plain kinds, whose signature has no
// previous-input argument.
float runOne (AudioNonLinearCurve& curve, void (AudioNonLinearCurve::*kind) (const float*, float*, uint32_t), float x)
{
    float y = 0.0f;
    (curve.*kind) (&x, &y, 1);
    return y;
}

float polynomial (float x, AudioNonLinearCurve& c) { return runOne (c, &AudioNonLinearCurve::processPolynomial, x); }
float symmetric (float x, AudioNonLinearCurve& c) { return runOne (c, &AudioNonLinearCurve::processSymmetricRational, x); }
float rational (float x, AudioNonLinearCurve& c) { return runOne (c, &AudioNonLinearCurve::processRational, x); }

// Evaluates the quartic in double, without gain, offset or clamp. Callers must pass an argument
// that is already mapped and clamped, and apply the output gain themselves.
double polynomialOf (const AudioNonLinearCurve::Coefficients& k, double c)
{
    return k.a0 + k.a1 * c + k.a2 * c * c + k.a3 * c * c * c + k.a4 * c * c * c * c;
}
} // namespace

TEST (AudioNonLinearCurve, PreampTubeRowsAreLoadedAndRecentred)
{
    // a[0] is the row's own constant and is not compared below, because recentring replaces it;
    // the zero at the offset checks a0 instead.
    struct Row
    {
        const char* name;
        float a[5];
        float minimum, maximum;
    };
    const Row rows[] = {
        { "12AX7", { 0.47988397f, -1.7458496f, -1.4632617f, 0.82414556f, 1.0662631f }, -0.61768f, 0.83328f },
        { "12AT7", { 0.4f, -1.5f, -1.2f, 0.884f, 1.066f }, -0.6325f, 0.7511f },
        { "12AU7", { 0.35f, -1.3f, -1.1f, 1.8f, 2.166f }, -0.4534f, 0.4966f },
    };
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (rows[i].name);
        AudioNonLinearCurve curve;
        // The offset goes in before the row is loaded, because the load solves a0 for the offset
        // held at that moment.
        curve.setInputOffset (0.1f);
        curve.setTubeType (i);
        const auto& k = curve.getCoefficients();
        EXPECT_EQ (k.a1, rows[i].a[1]);
        EXPECT_EQ (k.a2, rows[i].a[2]);
        EXPECT_EQ (k.a3, rows[i].a[3]);
        EXPECT_EQ (k.a4, rows[i].a[4]);
        EXPECT_EQ (curve.getClampMinimum(), rows[i].minimum);
        EXPECT_EQ (curve.getClampMaximum(), rows[i].maximum);
        // Re-centred: the offset maps to 0, so silence stays silent.
        EXPECT_NEAR (polynomialOf (k, 0.1f), 0.0, 1e-7);
        EXPECT_NEAR (polynomial (0.0f, curve), 0.0f, 1e-7);
    }
}

TEST (AudioNonLinearCurve, TwelveAx7RecentredAtTheAmpOffset)
{
    AudioNonLinearCurve curve;
    curve.setInputOffset (0.12328f);
    curve.setTubeType (0);
    // a0 cancels the other terms at the offset: with o = 0.12328 they are −0.215228, −0.022239,
    // +0.001544 and +0.000246, which sum to −0.235677, so a0 is +0.235677.
    EXPECT_FLOAT_EQ (curve.getCoefficients().a0, 0.23567654f);
    EXPECT_NEAR (polynomial (0.0f, curve), 0.0f, 3e-8);
}

TEST (AudioNonLinearCurve, PolynomialClampsItsArgument)
{
    AudioNonLinearCurve curve;
    curve.setTubeType (0);
    const auto& k = curve.getCoefficients();
    // With gain 1 and offset 0 the input is the polynomial's argument, so ±5 lands on the row's
    // limits and 0.3 passes unchanged.
    EXPECT_FLOAT_EQ (polynomial (5.0f, curve), float (polynomialOf (k, 0.83328f)));
    EXPECT_FLOAT_EQ (polynomial (-5.0f, curve), float (polynomialOf (k, -0.61768f)));
    EXPECT_FLOAT_EQ (polynomial (0.3f, curve), float (polynomialOf (k, 0.3f)));

    // Input gain and offset act before the clamp, the output gain after the polynomial.
    curve.setInputGain (2.0f);
    curve.setInputOffset (0.1f);
    curve.setOutputGain (-3.0f);
    // 0.2 maps to 0.2·2 + 0.1 = 0.5, inside the limits; 0.5 maps to 1.1 and is held at 0.83328.
    // The −3 scales the finished value, so it neither moves the clamp nor flips the argument.
    EXPECT_FLOAT_EQ (polynomial (0.2f, curve), -3.0f * float (polynomialOf (k, 0.5f)));
    EXPECT_FLOAT_EQ (polynomial (0.5f, curve), -3.0f * float (polynomialOf (k, 0.83328f)));
}

TEST (AudioNonLinearCurve, SymmetricRationalIsOddAndIgnoresOffsetAndClamp)
{
    AudioNonLinearCurve curve;
    // The initialiser's order is a0 to a4, then b0, b1, b2.
    curve.setCoefficients ({ 0.0f, 1.0f, 0.3f, 0.0f, 0.0f, 1.0f, 0.8f, 0.6f });
    curve.setInputGain (3.0f);
    // An offset this large would show at once if it were added. The largest input, 4, gives e =
    // 12, far outside a clamp of 1, so a clamp would show too.
    curve.setInputOffset (0.7f);
    curve.setOutputGain (0.5f);
    for (float x : { 0.01f, 0.2f, 0.9f, 4.0f })
    {
        const double e = 3.0 * x;
        EXPECT_FLOAT_EQ (symmetric (x, curve), float (0.5 * (e + 0.3 * e * e) / (1.0 + 0.8 * e + 0.6 * e * e))) << x;
        // Compared exactly: the negative half must be the positive half to the bit, with just the
        // sign turned.
        EXPECT_EQ (symmetric (-x, curve), -symmetric (x, curve)) << x;
    }
    // With a0 not zero the curve jumps at 0, and an input of 0 has to take the positive side: 0.25
    // / 2 · 0.5 = 0.0625.
    curve.setCoefficients ({ 0.25f, 1.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f });
    EXPECT_EQ (symmetric (0.0f, curve), 0.25f / 2.0f * 0.5f);
}

TEST (AudioNonLinearCurve, RationalPowerTubeCurves)
{
    AudioNonLinearCurve curve;
    // Row 0 leaves −0.8 unclamped, whereas row 1 below has its lower limit at −0.60028. The
    // numerator is linear here: a0 + a1·x.
    curve.setPowerTubeType (0);
    EXPECT_FLOAT_EQ (rational (0.0f, curve), 0.492f);
    for (float x : { -0.8f, -0.2f, 0.3f, 0.9f })
        EXPECT_FLOAT_EQ (rational (x, curve), float ((0.492 + -2.2 * x) / (1.0 + -0.6479 * x + 1.662 * x * x))) << x;
    // Beyond the clamp the curve holds its end value.
    EXPECT_EQ (rational (3.0f, curve), rational (1.0f, curve));

    // The denominator's constant is 1 whatever b0 holds.
    auto k = curve.getCoefficients();
    // Dividing by this b0 would give 0.0984 at 0 instead of 0.492.
    k.b0 = 5.0f;
    curve.setCoefficients (k);
    EXPECT_FLOAT_EQ (rational (0.0f, curve), 0.492f);
}

TEST (AudioNonLinearCurve, PowerTubeRowsLeaveTheRestAlone)
{
    AudioNonLinearCurve curve;
    // The nines mark fields the power tube row must overwrite; 0.125, 0.25 and 0.5 mark a2, a3 and
    // a4, which it must leave as they are.
    curve.setCoefficients ({ 9.0f, 9.0f, 0.125f, 0.25f, 0.5f, 9.0f, 9.0f, 9.0f });
    curve.setInputGain (31.6f);
    curve.setInputOffset (0.205f);
    curve.setOutputGain (0.7f);
    curve.setPowerTubeType (1);
    const auto& k = curve.getCoefficients();
    EXPECT_EQ (k.a0, 0.49206388f);
    EXPECT_EQ (k.a1, -2.206259f);
    EXPECT_EQ (k.b0, 1.0f);
    EXPECT_EQ (k.b1, -0.6478665f);
    EXPECT_EQ (k.b2, 1.3620616f);
    EXPECT_EQ (curve.getClampMinimum(), -0.60028f);
    EXPECT_EQ (curve.getClampMaximum(), 1.0f);
    EXPECT_EQ (k.a2, 0.125f);
    EXPECT_EQ (k.a3, 0.25f);
    EXPECT_EQ (k.a4, 0.5f);
    EXPECT_EQ (curve.getInputGain(), 31.6f);
    EXPECT_EQ (curve.getInputOffset(), 0.205f);
    EXPECT_EQ (curve.getOutputGain(), 0.7f);

    // The four rows differ in b2, so this one field tells which row was loaded.
    const float b2[] = { 1.662f, 1.3620616f, 1.962f, 3.162f };
    for (int32_t i = 0; i < 4; ++i)
    {
        curve.setPowerTubeType (i);
        EXPECT_EQ (curve.getCoefficients().b2, b2[i]) << i;
    }
}

TEST (AudioNonLinearCurve, RecentreAtDoesNotStoreTheOffset)
{
    AudioNonLinearCurve curve;
    curve.setTubeType (1);
    const float before = curve.getCoefficients().a0;
    EXPECT_EQ (before, 0.0f); // re-centred at offset 0

    // Solves a0 for a zero at 0.2, about 0.339 for this row, while the stored offset stays 0.
    // Silence would therefore not give 0 until offset and centre agree again.
    curve.recentreAt (0.2f);
    EXPECT_EQ (curve.getInputOffset(), 0.0f);
    EXPECT_NEAR (polynomialOf (curve.getCoefficients(), 0.2f), 0.0, 1e-7);

    // recentre works from the stored offset, so the offset has to be set first.
    curve.setInputOffset (-0.1f);
    curve.recentre();
    EXPECT_NEAR (polynomial (0.0f, curve), 0.0f, 1e-7);
}

TEST (AudioNonLinearCurve, IndexesOutsideTheTablesChangeNothing)
{
    AudioNonLinearCurve curve;
    curve.setInputOffset (0.12328f);
    curve.setTubeType (0);
    curve.setPowerTubeType (2);
    // A copy, so that the loads below cannot change the values compared against.
    const auto before = curve.getCoefficients();
    for (int32_t index : { -1, 3, 4, 1000 })
    {
        curve.setTubeType (index);
        // Index 3 is past the three preamp rows but is a valid power tube row; loading it would
        // change b2 from 1.962 to 3.162.
        if (index != 3)
            curve.setPowerTubeType (index);
    }
    const auto& after = curve.getCoefficients();
    EXPECT_EQ (after.a0, before.a0);
    EXPECT_EQ (after.a1, before.a1);
    EXPECT_EQ (after.b2, before.b2);
    // The lower limit is still that of the power tube row loaded last; a stray preamp load would
    // have replaced it.
    EXPECT_EQ (curve.getClampMinimum(), -1.0f);
}

TEST (AudioNonLinearCurve, BlocksRunInPlace)
{
    AudioNonLinearCurve curve;
    curve.setInputOffset (0.12328f);
    curve.setInputGain (4.0f);
    curve.setTubeType (0);
    auto x = noise (300, 30);
    std::vector<float> expected (x.size());
    // The separate output comes first, because the in-place run further down overwrites x.
    curve.processPolynomial (x.data(), expected.data(), uint32_t (x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ (expected[i], polynomial (x[i], curve));
    curve.processPolynomial (x.data(), x.data(), uint32_t (x.size()));
    EXPECT_EQ (x, expected);
}

namespace
{
/** The diode clipper of the crunch preamp: a steep, soft knee through 0. */
AudioNonLinearCurve::Coefficients diodeCoefficients()
{
    // The denominator has two real roots, near −0.0046 and 3.156, so the logarithmic
    // antiderivative applies. Inputs times gain must stay below 3.156 in magnitude, where the
    // denominator reaches zero; the tests stay under about 0.3.
    return { 0.0f, 0.25f, -0.0707386f, 0.0f, 0.0f, 0.00118728f, 0.2602066f, -0.0825595f };
}

/** ∫ f over [a, b] / (b − a) in double by Gauss-Legendre quadrature on pieces cut at the points
    where f has a corner (f(a) when a = b). */
double meanByQuadrature (const std::function<double (double)>& f, double a, double b, std::vector<double> corners)
{
    // Equal ends leave no length to divide by; the mean's limit is the curve's value there.
    if (a == b)
        return f (a);
    // Ordering the ends is harmless: swapping them turns the sign of both the integral and the
    // length, so the mean is the same.
    const double lo = std::min (a, b), hi = std::max (a, b);
    std::vector<double> cuts { lo };
    std::sort (corners.begin(), corners.end());
    // Corners on or outside the ends are dropped, so they add no empty pieces.
    for (double c : corners)
        if (c > lo && c < hi)
            cuts.push_back (c);
    cuts.push_back (hi);
    // Five points integrate polynomials up to degree 9 exactly, so between corners the quartic is
    // exact but for rounding. The weights sum to 2, hence the factor of half the width.
    static const double nodes[] = { -0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640 };
    static const double weights[] = { 0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                                      0.2369268850561891 };
    double integral = 0.0;
    for (size_t p = 0; p + 1 < cuts.size(); ++p)
    {
        constexpr int kParts = 64; // the diode's knee is narrow
        const double width = (cuts[p + 1] - cuts[p]) / kParts;
        for (int q = 0; q < kParts; ++q)
        {
            const double centre = cuts[p] + (q + 0.5) * width;
            for (int k = 0; k < 5; ++k)
                integral += weights[k] * 0.5 * width * f (centre + 0.5 * width * nodes[k]);
        }
    }
    return integral / (hi - lo);
}

/** Pairs of consecutive inputs worth checking: random ones across the whole curve, equal ones,
    steps of a millionth, and steps that just cross a corner. */
std::vector<float> antiderivativeInputs (float scale, const std::vector<float>& corners)
{
    // Equal inputs and millionth steps matter because a difference of antiderivatives divided by a
    // tiny step loses its digits to cancellation.
    std::vector<float> x = noise (400, 44, scale);
    for (float v : { 0.3f, 0.3f, 0.3f, 0.300001f, -0.2f, -0.199999f })
        x.push_back (v * scale);
    // Corners are input values, not mapped ones, and are not scaled. The order counts: corner −
    // 1e-5 to corner + 1e-5 crosses the corner, and the next step ends right on it.
    for (float corner : corners)
        for (float v : { corner - 1e-5f, corner + 1e-5f, corner, corner - 0.1f, corner + 0.1f })
            x.push_back (v);
    return x;
}
} // namespace

// Each output is the mean of the curve over the straight line from the previous input to the
// current one, checked against quadrature of the plain curve, also across the clamp limits.
TEST (AudioNonLinearCurve, PolynomialAntiderivativeIsTheMeanOverEachStep)
{
    AudioNonLinearCurve curve;
    curve.setInputOffset (0.12328f);
    curve.setInputGain (2.0f);
    curve.setTubeType (0);
    curve.setOutputGain (1.5f);
    const double g = curve.getInputGain(), o = curve.getInputOffset();
    const double low = curve.getClampMinimum(), high = curve.getClampMaximum();
    // Leaves gain and offset to the caller, so it takes mapped values. For the inputs below, the
    // limits are undone as (0.83328 − 0.12328) / 2 = 0.355 and (−0.61768 − 0.12328) / 2 =
    // −0.37048.
    const auto plain = [&] (double c) { return polynomialOf (curve.getCoefficients(), std::clamp (c, low, high)) * 1.5; };
    // Inputs whose mapped values c = x·g + o sit on and around the clamp limits.
    const auto x = antiderivativeInputs (1.0f, { float ((low - o) / g), float ((high - o) / g) });

    // Not zero, so the first output proves that the line starts at the caller's value; before
    // mirrors it in double.
    float previous = 0.25f;
    std::vector<float> out (x.size());
    curve.processPolynomialAntiderivative (x.data(), out.data(), uint32_t (x.size()), previous);
    EXPECT_EQ (previous, x.back());
    double before = 0.25;
    for (size_t i = 0; i < x.size(); ++i)
    {
        // Averaging over mapped values equals averaging over inputs, because the mapping between
        // them is linear.
        const double wanted = meanByQuadrature (plain, before * g + o, double (x[i]) * g + o, { low, high });
        ASSERT_NEAR (out[i], wanted, 2e-6) << i << ": from " << before << " to " << x[i];
        before = x[i];
    }
}

TEST (AudioNonLinearCurve, SymmetricRationalAntiderivativeIsTheMeanOverEachStep)
{
    AudioNonLinearCurve diode;
    diode.setCoefficients (diodeCoefficients());
    diode.setInputGain (0.25f);
    diode.setOutputGain (0.8f);
    const auto& k = diode.getCoefficients();
    // The rational is taken of the magnitude and the sign put back afterwards; the formula thus
    // changes at 0, which is why 0 is handed to the quadrature as a cut.
    const auto plain = [&] (double v) {
        const double e = std::fabs (v);
        const double r = (k.a0 + k.a1 * e + k.a2 * e * e) / (k.b0 + k.b1 * e + k.b2 * e * e);
        return (v < 0.0 ? -r : r) * 0.8;
    };
    const auto x = antiderivativeInputs (1.0f, { 0.0f, 0.02f, -0.02f }); // through the knee and 0
    float previous = -0.5f;
    std::vector<float> out (x.size());
    diode.processSymmetricRationalAntiderivative (x.data(), out.data(), uint32_t (x.size()), previous);
    EXPECT_EQ (previous, x.back());
    double before = -0.5;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const double wanted = meanByQuadrature (plain, before * 0.25, double (x[i]) * 0.25, { 0.0 });
        ASSERT_NEAR (out[i], wanted, 2e-6) << i << ": from " << before << " to " << x[i];
        before = x[i];
    }
}

// On a straight stretch of curve the mean is the average of the two samples' curve values.
TEST (AudioNonLinearCurve, AntiderivativeOfAStraightCurveAveragesTwoSamples)
{
    AudioNonLinearCurve line;
    line.setCoefficients ({ 0.1f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f });
    // Wide enough that the noise never reaches a limit, where the curve would stop being straight.
    line.setClamp (-10.0f, 10.0f);
    const auto x = noise (100, 45, 0.9f);
    float previous = 0.0f;
    std::vector<float> out (x.size());
    line.processPolynomialAntiderivative (x.data(), out.data(), uint32_t (x.size()), previous);
    // From 0 to 0.4, for example, the curve runs from 0.1 to 0.3 and the output is 0.2. The first
    // sample averages with the starting previous input, 0.
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (out[i], 0.1 + 0.5 * 0.5 * (double (x[i]) + (i > 0 ? x[i - 1] : 0.0)), 1e-6) << i;
}

// The previous input carries the line across calls: any cut of the signal gives the same samples.
TEST (AudioNonLinearCurve, AntiderivativeKindsDoNotDependOnTheBlockLength)
{
    AudioNonLinearCurve tube, diode;
    tube.setInputOffset (0.1f);
    tube.setInputGain (6.0f);
    tube.setTubeType (0);
    diode.setCoefficients (diodeCoefficients());
    diode.setInputGain (0.3f);
    const auto x = sine (3000.0, 44100.0, 2000, 0.9);
    for (bool isTube : { true, false })
    {
        SCOPED_TRACE (isTube ? "tube" : "diode");
        const auto run = [&] (const std::vector<int>& sizes) {
            // Starts afresh for each run but outlives the single blocks; restarting it per block
            // would bend the line at each cut.
            float previous = 0.0f;
            return testsupport::processInBlocks (x, sizes, [&] (const float* in, float* out, uint32_t n) {
                if (isTube)
                    tube.processPolynomialAntiderivative (in, out, n, previous);
                else
                    diode.processSymmetricRationalAntiderivative (in, out, n, previous);
            }, true);
        };
        EXPECT_EQ (run (testsupport::kOddBlockSizes), run ({ 2000 }));
    }
}

// A denominator without two real roots has no logarithmic antiderivative here: the plain curve runs.
TEST (AudioNonLinearCurve, SymmetricRationalWithoutRealRootsRunsPlain)
{
    // The discriminant is 0 − 4·1·1 = −4, so there are no real roots.
    AudioNonLinearCurve curve;
    curve.setCoefficients ({ 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f }); // u / (1 + u²)
    const auto x = noise (50, 46, 2.0f);
    std::vector<float> wanted (x.size()), out (x.size());
    curve.processSymmetricRational (x.data(), wanted.data(), uint32_t (x.size()));
    float previous = 0.0f;
    curve.processSymmetricRationalAntiderivative (x.data(), out.data(), uint32_t (x.size()), previous);
    EXPECT_EQ (out, wanted);
    // The previous input still moves on in the fallback, as it does when the antiderivative is
    // used.
    EXPECT_EQ (previous, x.back());
}

// What the antiderivative kinds are for: a 12AX7 and the diode clipped hard by a 2 kHz sine at
// 44100 Hz, with no oversampling at all, fold back some 9 dB less than the plain curves.
TEST (AudioNonLinearCurve, AntiderivativeKindsFoldLessBack)
{
    constexpr int kFrame = 8192, kCycles = 371; // about 2 kHz at 44100 Hz; odd, so folds fall between harmonics
    const auto x = binCentredSine (kCycles, kFrame, 2, 0.9);
    AudioNonLinearCurve tube, diode;
    tube.setInputOffset (0.1f);
    // Peaks map to 0.9·8 + 0.1 = 7.3, far past the upper limit of 0.83328, so the tube clips hard.
    tube.setInputGain (8.0f);
    tube.setTubeType (0);
    diode.setCoefficients (diodeCoefficients());
    diode.setInputGain (0.3f);
    struct Case
    {
        const char* name;
        std::function<void (const float*, float*, uint32_t)> plain, smoothed;
        double atLeastDb;
    };
    // Both smoothed cases capture this one variable by reference, so it must outlive them and be
    // cleared before each run.
    float previous = 0.0f;
    const Case cases[] = {
        { "tube", [&] (const float* in, float* out, uint32_t n) { tube.processPolynomial (in, out, n); },
          [&] (const float* in, float* out, uint32_t n) { tube.processPolynomialAntiderivative (in, out, n, previous); }, 6.0 },
        { "diode", [&] (const float* in, float* out, uint32_t n) { diode.processSymmetricRational (in, out, n); },
          [&] (const float* in, float* out, uint32_t n) { diode.processSymmetricRationalAntiderivative (in, out, n, previous); },
          6.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        std::vector<float> plain (x.size()), smoothed (x.size());
        c.plain (x.data(), plain.data(), uint32_t (x.size()));
        // Without this the diode's first step would start from the tube run's last input.
        previous = 0.0f;
        c.smoothed (x.data(), smoothed.data(), uint32_t (x.size()));
        const double plainDb = aliasLevelDb (splitHarmonics (plain, kFrame, kFrame, kCycles, 44100.0, 22050.0));
        const double smoothedDb = aliasLevelDb (splitHarmonics (smoothed, kFrame, kFrame, kCycles, 44100.0, 22050.0));
        std::cout << "[ antiderivative ] " << c.name << ": folded " << plainDb << " dB plain, " << smoothedDb << " dB\n";
        EXPECT_LT (smoothedDb, plainDb - c.atLeastDb);
    }
}
