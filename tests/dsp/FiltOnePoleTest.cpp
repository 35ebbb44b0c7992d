/*
 * Checks a one-pole filter's low-pass, high-pass and DC-blocker modes and its per-sample smoother
 * against closed-form coefficients or a recursion written out in the test. A setter designs the
 * coefficients first; a process call then runs a buffer and leaves history behind for the next
 * call. Tests that need zero history therefore start from a fresh filter. Comparisons are exact
 * where the arithmetic is known step by step, and have a tolerance where a signal must settle.
 */
#include "framework/FiltOnePole.h"

#include "BlockSplit.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DSPLib;
using namespace testsupport;

namespace
{
// The designs' 2π: single precision.
constexpr double twoPi = double (6.2831855f);

std::vector<float> lowpass (FiltOnePole& f, const std::vector<float>& x)
{
    std::vector<float> y (x.size());
    f.processLowpass (x.data(), y.data(), uint32_t (x.size()));
    return y;
}
} // namespace

// With a = 1 and b1 = 0 the output is the input bit for bit. The 100 Hz reported here is just a
// starting value, as these coefficients are not a 100 Hz design.
TEST (FiltOnePole, StartsAsAPassThroughLowpass)
{
    FiltOnePole f;
    EXPECT_EQ (f.getA(), 1.0f);
    EXPECT_EQ (f.getB1(), 0.0f);
    EXPECT_EQ (f.getFrequency(), 100.0f);
    const auto x = noise (64);
    EXPECT_EQ (lowpass (f, x), x);
}

TEST (FiltOnePole, LowpassFrequencyGivesThePoleAndUnityGainAtDc)
{
    FiltOnePole f;
    f.setLowpassFreq (1000.0f, 48000.0f);
    // The pole is about 0.877 here, so a is about 0.123. Both are computed in double and rounded
    // to float once, which the exact comparisons below depend on.
    const double p = std::exp (-twoPi * 1000.0 / 48000.0);
    EXPECT_EQ (f.getA(), float (1.0 - p));
    EXPECT_EQ (f.getB1(), float (-p));
    EXPECT_EQ (f.getFrequency(), 1000.0f);

    const auto y = lowpass (f, constant (4000, 1.0f));
    EXPECT_NEAR (y.back(), 1.0f, 1e-5);
    // −3 dB point of a one-pole: |H| at 1 kHz is (1 − p) / |1 − p·e^{−jω}|.
    const auto tone = lowpass (f, sine (1000.0, 48000.0, 48000));
    const double w = 2.0 * kPi * 1000.0 / 48000.0;
    // Comes to about 0.708 for these numbers, close to the ideal −3 dB.
    const double expected = (1.0 - p) / std::sqrt (1.0 - 2.0 * p * std::cos (w) + p * p);
    EXPECT_NEAR (amplitudeAt (tone, 1000.0, 48000.0, 4800), expected, 1e-3);
}

// The gain follows 1 − |p|, not 1 − p: for p = −0.5, a is 0.5 and the response at Nyquist is 0.5 /
// (1 − 0.5) = 1.
TEST (FiltOnePole, NegativePoleHasUnityGainAtNyquist)
{
    FiltOnePole f;
    f.setLowpassPole (-0.5f);
    EXPECT_EQ (f.getA(), 0.5f);
    EXPECT_EQ (f.getB1(), 0.5f);

    std::vector<float> alternating (200);
    for (size_t i = 0; i < alternating.size(); ++i)
        alternating[i] = i % 2 == 0 ? 1.0f : -1.0f;
    const auto y = lowpass (f, alternating);
    EXPECT_NEAR (std::fabs (y.back()), 1.0f, 1e-6);
}

TEST (FiltOnePole, UpdateLowpassRedesignsAtTheNewRate)
{
    FiltOnePole f;
    f.setLowpassFreq (500.0f, 44100.0f);
    // Only the rate is passed, so the filter must have remembered the 500 Hz from the earlier
    // call.
    f.updateLowpass (96000.0f);
    FiltOnePole fresh;
    fresh.setLowpassFreq (500.0f, 96000.0f);
    EXPECT_EQ (f.getA(), fresh.getA());
    EXPECT_EQ (f.getB1(), fresh.getB1());
}

TEST (FiltOnePole, HighpassFollowsItsRecursionAndKeepsTheLowpassFrequency)
{
    FiltOnePole f;
    f.setLowpassFreq (300.0f, 44100.0f);
    f.setHighpassFreq (50.0f, 44100.0f);
    EXPECT_EQ (f.getC(), float (std::exp (-twoPi * 50.0 / 44100.0)));
    // The high-pass design must not overwrite the stored low-pass frequency, which a later
    // redesign relies on.
    EXPECT_EQ (f.getFrequency(), 300.0f);

    const auto x = noise (500, 3);
    std::vector<float> y (x.size());
    f.processHighpass (x.data(), y.data(), uint32_t (x.size()));
    float x1 = 0.0f, y1 = 0.0f;
    for (size_t i = 0; i < x.size(); ++i)
    {
        // Uses the previous input, so x1 may only be replaced afterwards. The equality is exact,
        // so regrouping these float operations could break it.
        y1 = f.getC() * (x[i] - x1 + y1);
        x1 = x[i];
        ASSERT_EQ (y[i], y1) << i;
    }

    // It removes DC.
    FiltOnePole dc;
    dc.setHighpassFreq (50.0f, 44100.0f);
    const auto ones = constant (44100, 1.0f);
    std::vector<float> out (ones.size());
    dc.processHighpass (ones.data(), out.data(), uint32_t (ones.size()));
    EXPECT_NEAR (out.back(), 0.0f, 1e-4);
}

// With R = 0 the feedback term vanishes and y[n] = x[n] − x[n − 1]; the first sample passes
// unchanged because the history starts at zero.
TEST (FiltOnePole, DcBlockerWithoutPoleIsTheFirstDifference)
{
    FiltOnePole f;
    f.setDcBlockerPole (0.0f);
    const auto x = noise (100, 5);
    std::vector<float> y (x.size());
    f.processDcBlocker (x.data(), y.data(), uint32_t (x.size()));
    EXPECT_EQ (y[0], x[0]);
    for (size_t i = 1; i < x.size(); ++i)
        ASSERT_EQ (y[i], x[i] - x[i - 1]) << i;
}

TEST (FiltOnePole, DcBlockerPoleInSinglePrecisionAndNoGainNormalisation)
{
    FiltOnePole f;
    f.setDcBlockerFreq (30.0f, 44100.0f);
    // All operands are float, so this is the single-precision exponential, unlike the double one
    // used for the other two modes.
    EXPECT_EQ (f.getR(), std::exp (-6.2831855f * 30.0f / 44100.0f));

    // A step jumps by its full height (no (1 + R) / 2 scaling) and then decays to 0.
    const auto step = constant (44100, 0.5f);
    std::vector<float> y (step.size());
    f.processDcBlocker (step.data(), y.data(), uint32_t (step.size()));
    EXPECT_EQ (y[0], 0.5f);
    EXPECT_NEAR (y.back(), 0.0f, 1e-6);
}

TEST (FiltOnePole, TickMovesByTheCoefficientOfTheRemainingDistance)
{
    FiltOnePole smoother;
    smoother.setA (0.05f);
    float expected = 0.0f;
    for (int n = 1; n <= 50; ++n)
    {
        expected = expected + (2.0f - expected) * 0.05f;
        ASSERT_EQ (smoother.tick (2.0f), expected);
    }
    // Closed form of the loop: the remaining distance shrinks by 0.95 per tick, leaving about
    // 1.846 after 50 ticks towards 2.
    EXPECT_NEAR (smoother.getY1(), 2.0 * (1.0 - std::pow (0.95, 50)), 1e-5);
    smoother.setY1 (0.0f);
    EXPECT_EQ (smoother.tick (1.0f), 0.05f);
}

TEST (FiltOnePole, HistoryCarriesAcrossBlocksInEveryMode)
{
    const auto x = noise (3000, 9);
    using Process = void (FiltOnePole::*) (const float*, float*, uint32_t);
    for (Process process : { &FiltOnePole::processLowpass, &FiltOnePole::processHighpass, &FiltOnePole::processDcBlocker })
    {
        // New filters for each mode, so no history leaks from one mode into the next.
        FiltOnePole whole, split, inPlace;
        for (FiltOnePole* f : { &whole, &split, &inPlace })
        {
            f->setLowpassFreq (700.0f, 44100.0f);
            f->setHighpassFreq (80.0f, 44100.0f);
            f->setDcBlockerFreq (20.0f, 44100.0f);
        }
        std::vector<float> expected (x.size());
        (whole.*process) (x.data(), expected.data(), uint32_t (x.size()));
        // Binds a filter by reference, so its history persists over all the blocks of a run.
        const auto run = [process] (FiltOnePole& f) {
            return [&f, process] (const float* in, float* out, uint32_t n) { (f.*process) (in, out, n); };
        };
        EXPECT_EQ (processInBlocks (x, kOddBlockSizes, run (split)), expected);
        EXPECT_EQ (processInBlocks (x, kOddBlockSizes, run (inPlace), true), expected);
    }
}
