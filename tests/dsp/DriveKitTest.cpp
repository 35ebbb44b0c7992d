// The drive pedals' shared kit: the splitter tables built at any rate, the standard clipping curve
// held below its pole, and the inverting fuzz clipper.

#include "effects/drive/DriveCurve.h"
#include "effects/drive/DriveVoicings.h"
#include "framework/SplitterTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace DSPLib;

namespace
{
constexpr double kTwoPi = 6.283185307179586;

/** The standard curve evaluated in double from its published form. */
double standardCurveReference (double x, double inputGain = 1.0)
{
    const double u = std::fabs (x) * inputGain;
    const double y = (0.5 * u - 0.14147711 * u * u) / (0.0011872788 + 0.2602066 * u - 0.0825595 * u * u);
    return x < 0.0 ? -y : y;
}
} // namespace

TEST (SplitterTable, HoldsThePublishedCoefficientsAt44100)
{
    struct Case
    {
        const char* label;
        const SplitterVoicings& voicings;
        size_t record;
        ThreeBandSplitter::Row expected;
    };
    const Case cases[] = {
        { "standard, record 0", kStandardToneVoicing, 0, { 0.23403224f, 0.26203224f, 0.26203224f, 0.008512139f, 0.34688556f } },
        { "standard, record 4", kStandardToneVoicing, 4, { 0.24753717f, 0.0f, 1.0f, 0.111530505f, 0.19586496f } },
        { "fuzz, record 0", kMuffToneVoicing, 0, { 0.6863945f, 0.4763945f, 0.014f, 0.070085555f, 0.16194376f } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.label);
        const ThreeBandSplitter::Row row = buildSplitterTable (c.voicings, 44100.0f)[c.record];
        EXPECT_EQ (row.lowGain, c.expected.lowGain);
        EXPECT_EQ (row.midGain, c.expected.midGain);
        EXPECT_EQ (row.highGain, c.expected.highGain);
        // Within a float rounding or two: exponentials differ in their last bit between libraries.
        EXPECT_NEAR (row.lowerSplitA, c.expected.lowerSplitA, 1e-7);
        EXPECT_NEAR (row.upperSplitA, c.expected.upperSplitA, 1e-7);
    }
}

TEST (SplitterTable, EveryRateGetsItsOwnCrossoversBelowNyquist)
{
    // No rate is left without a table: every coefficient is the one-pole of its crossover at that
    // rate (held to 0.45 of the rate), so a table built for one rate differs from the next.
    for (float rate : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 192000.0f })
    {
        SCOPED_TRACE (rate);
        const auto table = buildSplitterTable (kStandardToneVoicing, rate);
        for (size_t i = 0; i < table.size(); ++i)
        {
            const SplitterVoicing& v = kStandardToneVoicing[i];
            for (auto [hz, a] : { std::pair { v.lowerCrossoverHz, table[i].lowerSplitA },
                                  std::pair { v.upperCrossoverHz, table[i].upperSplitA } })
            {
                const double f = std::min (double (hz), 0.45 * rate);
                EXPECT_NEAR (a, 1.0 - std::exp (-kTwoPi * f / rate), 1e-6) << "record " << i << ", " << hz << " Hz";
                EXPECT_GT (a, 0.0f);
                EXPECT_LT (a, 1.0f);
            }
        }
    }
}

TEST (DriveCurve, FollowsTheStandardCurveAndSaturatesBelowItsPole)
{
    struct Case
    {
        float x;
        float inputGain;
        double expected; ///< published figure, two decimals
    };
    // The published shape up to u = 2.5; from there on it stays at its value at 2.5 (the pole at
    // 3.1563 is never reached, and neither are the negative values past it).
    const Case cases[] = {
        { 0.01f, 1.0f, 1.32 }, { 0.1f, 1.0f, 1.84 }, { 0.5f, 1.0f, 1.94 }, { 1.0f, 1.0f, 2.00 },
        { 2.0f, 1.0f, 2.27 },  { 2.5f, 1.0f, 2.70 }, { 3.1563f, 1.0f, 2.70 }, { 4.0f, 1.0f, 2.70 },
        { 1e30f, 1.0f, 2.70 }, { 0.5f, 2.0f, 2.00 }, { 1.0f, 3.0f, 2.70 }, { -1.0f, 1.0f, -2.00 },
        { -3.5f, 1.0f, -2.70 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (testing::Message() << "x " << c.x << ", input gain " << c.inputGain);
        DriveCurve curve;
        curve.setInputGain (c.inputGain);
        const float y = curve.shape (c.x);
        EXPECT_NEAR (y, c.expected, 0.005);
        const double limitedX = std::copysign (std::min (std::fabs (double (c.x)) * c.inputGain, 2.5), double (c.x));
        EXPECT_NEAR (y, standardCurveReference (limitedX), 1e-5 * std::fabs (y));
    }

    DriveCurve doubled;
    doubled.setOutputGain (2.0f);
    EXPECT_NEAR (doubled.shape (1.0f), 4.01, 0.005) << "the fuzz's curve at twice the height";
    EXPECT_GT (DriveCurve().shape (0.0f), -1e-30f) << "sign(0) counts as +";
    EXPECT_TRUE (std::isnan (DriveCurve().shape (std::numeric_limits<float>::quiet_NaN()))) << "NaN is not hidden";

    // The slope at 0: about 421.
    const float h = 1e-6f;
    EXPECT_NEAR (DriveCurve().shape (h) / h, 421.0, 1.0);
}

TEST (DriveCurve, ProcessesAsTheCurvesMeanOverEachStep)
{
    // The anti-aliased kind: each output is the curve's mean between the previous input and this
    // one, here checked against a numerical mean of the limited curve in double.
    DriveCurve curve;
    curve.setInputGain (2.0f);
    std::vector<float> x { 0.02f, 0.3f, 0.31f, 1.4f, 1.6f, -0.2f, -0.21f, 4.0f, 5.0f, 0.0f };
    const std::vector<float> in (x);
    curve.process (x.data(), uint32_t (x.size()));
    const auto limitedReference = [] (double v) {
        return standardCurveReference (std::copysign (std::min (std::fabs (v) * 2.0, 2.5), v));
    };
    double previous = 0.0;
    for (size_t i = 0; i < in.size(); ++i)
    {
        double mean = 0.0;
        constexpr int kSteps = 20000;
        for (int k = 0; k < kSteps; ++k)
            mean += limitedReference (previous + (in[i] - previous) * (k + 0.5) / kSteps) / kSteps;
        EXPECT_NEAR (x[i], mean, 1e-5 * std::max (1.0, std::fabs (mean))) << "sample " << i;
        previous = in[i];
    }

    std::vector<float> poisoned { 0.1f, std::numeric_limits<float>::quiet_NaN(), 0.1f };
    DriveCurve().process (poisoned.data(), 3);
    EXPECT_TRUE (std::isnan (poisoned[1]));
}

TEST (AsymmetricFuzzClipper, InvertsAndSquaresOffBetweenItsLimits)
{
    struct Case
    {
        float s;
        double expected;
        double tolerance;
    };
    const Case cases[] = {
        { 0.0f, -1.2006845, 1e-6 },   { -0.0016f, 0.9614693, 0.05 }, { -0.01f, 0.9614693, 1e-7 },
        { -1.0f, 0.9614693, 1e-7 },   { -1e30f, 0.9614693, 1e-7 },   { 0.000228f, -1.5114557, 0.01 },
        { 0.001f, -1.5114557, 1e-7 }, { 1.0f, -1.5114557, 1e-7 },    { 1e30f, -1.5114557, 1e-7 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE (c.s);
        EXPECT_NEAR (AsymmetricFuzzClipper::shape (c.s), c.expected, c.tolerance);
    }
    const float h = 1e-7f;
    EXPECT_NEAR ((AsymmetricFuzzClipper::shape (h) - AsymmetricFuzzClipper::shape (-h)) / (2.0 * h), -1370.0, 15.0);
}
