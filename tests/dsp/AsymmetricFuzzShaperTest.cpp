// The asymmetric fuzz shaper in its anti-derivative form: its antiderivatives' slopes are the curve
// and the first antiderivative everywhere (on the limits and on the steep branch between them),
// and the anti-aliased process follows the curve, a sample late, where the input moves slowly.

#include "TestSignals.h"

#include "effects/drive/AsymmetricFuzzShaper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace DSPLib;

TEST (AsymmetricFuzzShaper, EachAntiderivativeRisesByTheOneBelowEverywhere)
{
    for (float gain : { 1.0f, AsymmetricFuzzShaper::kHarmonisedGain })
    {
        SCOPED_TRACE (gain);
        const AsymmetricFuzzShaper shaper (gain);
        // Points on both limits, across the steep stretch near 0 and past the input hold.
        std::vector<double> points { -5.0, -1.0, -0.0178, -0.01, 0.01, 0.5, 3.0, 6.0 };
        for (int i = -40; i <= 20; ++i)
            points.push_back (i * 5e-5);
        for (double x : points)
        {
            const double h = 2e-7;
            const double slope = (shaper.antiderivative (x + h) - shaper.antiderivative (x - h)) / (2.0 * h);
            const double curve = AsymmetricFuzzShaper::shape (float (x), gain);
            EXPECT_NEAR (slope, curve, 1e-3 + 1e-3 * std::fabs (curve)) << x;
            const double secondSlope =
                (shaper.secondAntiderivative (x + h) - shaper.secondAntiderivative (x - h)) / (2.0 * h);
            EXPECT_NEAR (secondSlope, shaper.antiderivative (x), 1e-6) << x;
        }
    }
}

TEST (AsymmetricFuzzShaper, ProcessFollowsTheCurveOneSampleLateWhereTheInputMovesSlowly)
{
    // A 20 Hz sine at 96 kHz moves at most 0.0013 per sample: the triangle-weighted mean over the
    // last three inputs is the curve at the middle one, but for the few samples on the steep stretch.
    const double rate = 96000.0;
    const auto input = testsupport::sine (20.0, rate, 9600, 1.0);
    auto output = input;
    AsymmetricFuzzShaper shaper;
    shaper.process (output.data(), uint32_t (output.size()));
    for (size_t i = 2; i < input.size(); ++i)
    {
        // Off the steep stretch (a few thousandths wide around 0) the mean is the curve.
        const float nearest = std::min ({ std::fabs (input[i]), std::fabs (input[i - 1]), std::fabs (input[i - 2]) });
        if (nearest > 0.005f)
        {
            ASSERT_NEAR (output[i], AsymmetricFuzzShaper::shape (input[i - 1]), 1e-4f) << i;
        }
        ASSERT_GE (output[i], -1.51145566f - 1e-5f) << i;
        ASSERT_LE (output[i], 0.961469293f + 1e-5f) << i;
    }
    // Held input and silence: the curve itself (silence at −0.82714).
    std::vector<float> silence (16, 0.0f);
    shaper.reset();
    shaper.process (silence.data(), 16);
    for (float y : silence)
        EXPECT_NEAR (y, -0.82714f, 1e-5f);
}

TEST (AsymmetricFuzzShaper, HugeInputsAreHeldAndANaNPassesOn)
{
    AsymmetricFuzzShaper shaper;
    std::vector<float> x { 1e30f, INFINITY, -INFINITY, -1e30f };
    shaper.process (x.data(), uint32_t (x.size()));
    for (float y : x)
        EXPECT_TRUE (std::isfinite (y));
    float nan = std::nanf ("");
    shaper.process (&nan, 1);
    EXPECT_TRUE (std::isnan (nan));
}
