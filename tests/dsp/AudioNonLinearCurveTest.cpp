#include "framework/AudioNonLinearCurve.h"

#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DSPLib;
using namespace testsupport;

namespace
{
float runOne (AudioNonLinearCurve& curve, void (AudioNonLinearCurve::*kind) (const float*, float*, uint32_t), float x)
{
    float y = 0.0f;
    (curve.*kind) (&x, &y, 1);
    return y;
}

float polynomial (float x, AudioNonLinearCurve& c) { return runOne (c, &AudioNonLinearCurve::processPolynomial, x); }
float symmetric (float x, AudioNonLinearCurve& c) { return runOne (c, &AudioNonLinearCurve::processSymmetricRational, x); }
float rational (float x, AudioNonLinearCurve& c) { return runOne (c, &AudioNonLinearCurve::processRational, x); }

double polynomialOf (const AudioNonLinearCurve::Coefficients& k, double c)
{
    return k.a0 + k.a1 * c + k.a2 * c * c + k.a3 * c * c * c + k.a4 * c * c * c * c;
}
} // namespace

TEST (AudioNonLinearCurve, PreampTubeRowsAreLoadedAndRecentred)
{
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
    EXPECT_FLOAT_EQ (curve.getCoefficients().a0, 0.23567654f);
    EXPECT_NEAR (polynomial (0.0f, curve), 0.0f, 3e-8);
}

TEST (AudioNonLinearCurve, PolynomialClampsItsArgument)
{
    AudioNonLinearCurve curve;
    curve.setTubeType (0);
    const auto& k = curve.getCoefficients();
    EXPECT_FLOAT_EQ (polynomial (5.0f, curve), float (polynomialOf (k, 0.83328f)));
    EXPECT_FLOAT_EQ (polynomial (-5.0f, curve), float (polynomialOf (k, -0.61768f)));
    EXPECT_FLOAT_EQ (polynomial (0.3f, curve), float (polynomialOf (k, 0.3f)));

    // Input gain and offset act before the clamp, the output gain after the polynomial.
    curve.setInputGain (2.0f);
    curve.setInputOffset (0.1f);
    curve.setOutputGain (-3.0f);
    EXPECT_FLOAT_EQ (polynomial (0.2f, curve), -3.0f * float (polynomialOf (k, 0.5f)));
    EXPECT_FLOAT_EQ (polynomial (0.5f, curve), -3.0f * float (polynomialOf (k, 0.83328f)));
}

TEST (AudioNonLinearCurve, SymmetricRationalIsOddAndIgnoresOffsetAndClamp)
{
    AudioNonLinearCurve curve;
    curve.setCoefficients ({ 0.0f, 1.0f, 0.3f, 0.0f, 0.0f, 1.0f, 0.8f, 0.6f });
    curve.setInputGain (3.0f);
    curve.setInputOffset (0.7f);
    curve.setOutputGain (0.5f);
    for (float x : { 0.01f, 0.2f, 0.9f, 4.0f })
    {
        const double e = 3.0 * x;
        EXPECT_FLOAT_EQ (symmetric (x, curve), float (0.5 * (e + 0.3 * e * e) / (1.0 + 0.8 * e + 0.6 * e * e))) << x;
        EXPECT_EQ (symmetric (-x, curve), -symmetric (x, curve)) << x;
    }
    curve.setCoefficients ({ 0.25f, 1.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f });
    EXPECT_EQ (symmetric (0.0f, curve), 0.25f / 2.0f * 0.5f);
}

TEST (AudioNonLinearCurve, RationalPowerTubeCurves)
{
    AudioNonLinearCurve curve;
    curve.setPowerTubeType (0);
    EXPECT_FLOAT_EQ (rational (0.0f, curve), 0.492f);
    for (float x : { -0.8f, -0.2f, 0.3f, 0.9f })
        EXPECT_FLOAT_EQ (rational (x, curve), float ((0.492 + -2.2 * x) / (1.0 + -0.6479 * x + 1.662 * x * x))) << x;
    // Beyond the clamp the curve holds its end value.
    EXPECT_EQ (rational (3.0f, curve), rational (1.0f, curve));

    // The denominator's constant is 1 whatever b0 holds.
    auto k = curve.getCoefficients();
    k.b0 = 5.0f;
    curve.setCoefficients (k);
    EXPECT_FLOAT_EQ (rational (0.0f, curve), 0.492f);
}

TEST (AudioNonLinearCurve, PowerTubeRowsLeaveTheRestAlone)
{
    AudioNonLinearCurve curve;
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

    curve.recentreAt (0.2f);
    EXPECT_EQ (curve.getInputOffset(), 0.0f);
    EXPECT_NEAR (polynomialOf (curve.getCoefficients(), 0.2f), 0.0, 1e-7);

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
    const auto before = curve.getCoefficients();
    for (int32_t index : { -1, 3, 4, 1000 })
    {
        curve.setTubeType (index);
        if (index != 3)
            curve.setPowerTubeType (index);
    }
    const auto& after = curve.getCoefficients();
    EXPECT_EQ (after.a0, before.a0);
    EXPECT_EQ (after.a1, before.a1);
    EXPECT_EQ (after.b2, before.b2);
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
    curve.processPolynomial (x.data(), expected.data(), uint32_t (x.size()));
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_EQ (expected[i], polynomial (x[i], curve));
    curve.processPolynomial (x.data(), x.data(), uint32_t (x.size()));
    EXPECT_EQ (x, expected);
}
