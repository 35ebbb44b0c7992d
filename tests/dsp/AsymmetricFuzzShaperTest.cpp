// The asymmetric fuzz shaper in its anti-derivative form: its antiderivative's slope is the curve
// everywhere (on the limits and on the steep branch between them), and the anti-aliased process
// follows the curve where the input moves slowly.

#include "TestSignals.h"

#include "effects/drive/AsymmetricFuzzShaper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace DSPLib;

TEST (AsymmetricFuzzShaper, TheAntiderivativeRisesByTheCurveEverywhere)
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
        }
    }
}

TEST (AsymmetricFuzzShaper, ProcessFollowsTheCurveWhereTheInputMovesSlowly)
{
    // A 20 Hz sine at 96 kHz moves at most 0.0013 per sample: the mean over each step is the curve
    // at its midpoint, but for the few samples on the steep stretch.
    const double rate = 96000.0;
    const auto input = testsupport::sine (20.0, rate, 9600, 1.0);
    auto output = input;
    AsymmetricFuzzShaper shaper;
    shaper.process (output.data(), uint32_t (output.size()));
    for (size_t i = 1; i < input.size(); ++i)
    {
        const float mid = 0.5f * (input[i] + input[i - 1]);
        // Off the steep stretch (a few thousandths wide around 0) the step's mean is the curve.
        if (std::fabs (mid) > 0.005f)
        {
            ASSERT_NEAR (output[i], AsymmetricFuzzShaper::shape (mid), 1e-4f) << i;
        }
        ASSERT_GE (output[i], -1.51145566f - 1e-6f) << i;
        ASSERT_LE (output[i], 0.961469293f + 1e-6f) << i;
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
