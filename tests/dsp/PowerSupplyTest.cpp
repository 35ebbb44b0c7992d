/*
 * Feeds synthetic signals through a level-dependent gain stage and compares its output and
 * envelope with closed formulas. A call to setup fixes the coefficients, threshold and ratio;
 * process then carries the envelope from call to call, so a supply that is used again starts where
 * the previous signal left it. The run helper passes a whole vector through in one call.
 */
#include "framework/PowerSupply.h"

#include "BlockSplit.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DSPLib;
using namespace testsupport;

namespace
{
// An exponent of -0.575 is -11.5 dB, about 0.26607 in amplitude.
const float ampThreshold = float (std::pow (10.0, -0.575));

std::vector<float> run (PowerSupply& supply, const std::vector<float>& x)
{
    std::vector<float> y (x.size());
    supply.process (x.data(), y.data(), uint32_t (x.size()));
    return y;
}
} // namespace

TEST (PowerSupply, SetupComputesTheEnvelopeCoefficients)
{
    PowerSupply supply;
    supply.setup (0.005f, 0.065f, ampThreshold, 6.5f, 48000.0f);
    EXPECT_EQ (supply.getAttack(), float (onePoleCoefficient (double (0.005f), 48000.0)));
    EXPECT_EQ (supply.getRelease(), float (onePoleCoefficient (double (0.065f), 48000.0)));
    EXPECT_NEAR (supply.getThreshold(), 0.26607f, 5e-6f);
    EXPECT_EQ (supply.getRatio(), 6.5f);
}

TEST (PowerSupply, PassesSignalsWhoseEnvelopeStaysBelowTheThreshold)
{
    PowerSupply supply;
    supply.setup (0.005f, 0.065f, ampThreshold, 6.5f, 44100.0f);
    // The sine peaks at 0.25, under the threshold of 0.26607, so the gain must stay exactly 1 for
    // the outputs to compare equal.
    const auto x = sine (220.0, 44100.0, 20000, 0.25);
    EXPECT_EQ (run (supply, x), x);

    // Before setup nothing is reduced.
    PowerSupply unset;
    const auto loud = noise (1000, 40, 4.0f);
    EXPECT_EQ (run (unset, loud), loud);
}

TEST (PowerSupply, GainFollowsTheRatioAboveTheThreshold)
{
    PowerSupply supply;
    supply.setup (0.001f, 0.05f, 0.25f, 4.0f, 44100.0f);
    for (float level : { 0.3f, 1.0f, 10.0f, 1000.0f })
    {
        const auto x = constant (20000, level);
        const auto y = run (supply, x);
        const double envelope = supply.getEnvelope();
        ASSERT_GT (envelope, 0.25);
        // At the threshold this is 1, and above it the gain falls: an envelope of 1.0 gives 0.25 +
        // 0.75 * 0.25 = 0.4375.
        const double gain = 1.0 / 4.0 + (1.0 - 1.0 / 4.0) * 0.25 / envelope;
        EXPECT_NEAR (y.back() / level, gain, 1e-6) << level;
    }
    // A large envelope tends to 1 / ratio.
    EXPECT_NEAR (run (supply, constant (100, 1e6f)).back() / 1e6f, 0.25, 1e-6);
}

TEST (PowerSupply, EnvelopeAttacksAndReleases)
{
    PowerSupply supply;
    supply.setup (0.002f, 0.1f, 0.1f, 6.5f, 44100.0f);
    const double attack = supply.getAttack(), release = supply.getRelease();

    // Under a steady level the envelope settles where release and attack balance.
    const auto burst = run (supply, constant (4410, 0.8f));
    // Fixed point of e = (1 - attack) * (1 - release) * e + attack * 0.8, so the envelope settles
    // a little below the level itself.
    const double settled = 0.8 * attack / (attack + release - attack * release);
    EXPECT_NEAR (supply.getEnvelope(), settled, 1e-4);
    EXPECT_NEAR (burst.back(), 0.8 * (1.0 / 6.5 + (1.0 - 1.0 / 6.5) * 0.1 / settled), 1e-4);

    // In silence it falls by one release step per sample.
    const double atEnd = supply.getEnvelope();
    run (supply, constant (1000, 0.0f));
    EXPECT_NEAR (supply.getEnvelope(), atEnd * std::pow (1.0 - release, 1000.0), 1e-5);

    PowerSupply whole, split;
    whole.setup (0.002f, 0.1f, 0.1f, 6.5f, 44100.0f);
    split.setup (0.002f, 0.1f, 0.1f, 6.5f, 44100.0f);
    const auto x = noise (6000, 41, 1.0f);
    // Exact equality requires the envelope to carry over unchanged from one odd-sized block to the
    // next.
    EXPECT_EQ (processInBlocks (x, kOddBlockSizes, [&split] (const float* in, float* out, uint32_t n) { split.process (in, out, n); }, true),
               run (whole, x));
}
