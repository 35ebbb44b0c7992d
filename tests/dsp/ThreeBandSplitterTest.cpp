/*
 * Checks a splitter that divides a signal into low, mid and high bands with two one-pole
 * low-passes and sums them again with a gain for each. A table row holds the three gains followed
 * by the lower and upper filter coefficients, and a knob blends neighbouring rows of the five. The
 * gains glide from zero, so expected outputs either include that fade or are read after it has
 * died away. Bit-exact comparisons run two splitters from the same fresh state.
 */
#include "framework/ThreeBandSplitter.h"

#include "AllocationCounter.h"
#include "BlockSplit.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace DSPLib;
using namespace testsupport;

namespace
{
using Row = ThreeBandSplitter::Row;
using Table = ThreeBandSplitter::Table;

// Dyadic values, so that interpolated rows are exact and can be compared bit for bit.
const Table voicing = { {
    { 0.5f, 1.0f, 1.5f, 0.0625f, 0.25f },
    { 1.0f, 0.5f, 2.0f, 0.125f, 0.5f },
    { 1.5f, 1.5f, 0.5f, 0.03125f, 0.375f },
    { 2.0f, 0.25f, 1.0f, 0.25f, 0.75f },
    { 0.75f, 2.0f, 0.25f, 0.015625f, 0.125f },
} };

// With five equal rows the knob position no longer matters, so the result shows what one known row
// does.
Table uniform (const Row& row)
{
    return { { row, row, row, row, row } };
}

// Continues from whatever filter and gain state the splitter already has; runWith starts from a
// fresh one.
std::vector<float> run (ThreeBandSplitter& splitter, const std::vector<float>& x)
{
    std::vector<float> y (x.size());
    splitter.process (x.data(), y.data(), uint32_t (x.size()));
    return y;
}

std::vector<float> runWith (const Table& table, float knob, const std::vector<float>& x)
{
    ThreeBandSplitter splitter;
    splitter.setTable (&table);
    splitter.setKnob (knob);
    return run (splitter, x);
}

// 1 − exp(−2π·200/44100): the per-sample gain smoothing at every rate.
const double smoothing = 1.0 - std::exp (-2.0 * kPi * 200.0 / 44100.0);
} // namespace

TEST (ThreeBandSplitter, KnobInterpolatesBetweenNeighbouringRows)
{
    const auto x = noise (3000, 12);
    // Knob 1 is row 4 alone, knob 0.5 row 2 alone, knob 0.125 the mean of rows 0 and 1.
    EXPECT_EQ (runWith (voicing, 1.0f, x), runWith (uniform (voicing[4]), 0.0f, x));
    EXPECT_EQ (runWith (voicing, 0.5f, x), runWith (uniform (voicing[2]), 0.0f, x));
    // Five rows leave four intervals, so the position is 4 × knob: 0.125 gives 0.5, halfway from
    // row 0 to row 1, and 0.6875 gives 2.75. The first gain there is 1.5 + 0.75 × (2.0 − 1.5) =
    // 1.875.
    const Row mean = { 0.75f, 0.75f, 1.75f, 0.09375f, 0.375f };
    EXPECT_EQ (runWith (voicing, 0.125f, x), runWith (uniform (mean), 0.0f, x));
    // Three quarters of the way from row 2 to row 3.
    const Row late = { 1.875f, 0.5625f, 0.875f, 0.1953125f, 0.65625f };
    EXPECT_EQ (runWith (voicing, 0.6875f, x), runWith (uniform (late), 0.0f, x));
}

TEST (ThreeBandSplitter, KnobOutsideTheRangeUsesTheNearestEnd)
{
    const auto x = noise (500, 13);
    EXPECT_EQ (runWith (voicing, -0.5f, x), runWith (voicing, 0.0f, x));
    EXPECT_EQ (runWith (voicing, 7.0f, x), runWith (voicing, 1.0f, x));
    // NaN has to act like knob 0. If it reached the samples, the vectors would differ, since NaN
    // never equals itself.
    EXPECT_EQ (runWith (voicing, std::nanf (""), x), runWith (voicing, 0.0f, x));
}

TEST (ThreeBandSplitter, UnitGainsPassTheInputOnceSettledAndFadeInFromSilence)
{
    // With equal gains the bands cancel out to the input: low + (lowAndMid − low) + (x −
    // lowAndMid) = x. The two filter coefficients therefore do not affect the result.
    const Table flat = uniform ({ 1.0f, 1.0f, 1.0f, 0.05f, 0.4f });
    const auto x = noise (20000, 14);
    const auto y = runWith (flat, 0.3f, x);
    // The gains start at 0 and follow 1 − (1 − k)^(n+1) (updated before each output sample).
    for (size_t n : { size_t (0), size_t (1), size_t (10), size_t (100) })
        EXPECT_NEAR (y[n], (1.0 - std::pow (1.0 - smoothing, double (n + 1))) * x[n], 1e-6) << n;
    // By sample 2000 the remaining gain error is about exp(−57). ASSERT stops at the first bad
    // sample instead of reporting thousands.
    for (size_t n = 2000; n < x.size(); ++n)
        ASSERT_NEAR (y[n], x[n], 1e-6) << n;
}

TEST (ThreeBandSplitter, BandsAreTheTwoLowpassesAndTheirDifferences)
{
    const auto x = noise (4000, 15);
    const float lowerA = 0.0625f, upperA = 0.25f;
    auto lowpassOf = [&x] (float a) {
        FiltOnePole f;
        f.setA (a);
        // The input weight a and the feedback weight 1 − a add up to 1, so a constant signal
        // passes at full level. For a = 0.0625 the stored value is −0.9375.
        f.setB1 (-(1.0f - a));
        std::vector<float> y (x.size());
        f.processLowpass (x.data(), y.data(), uint32_t (x.size()));
        return y;
    };
    const auto low = lowpassOf (lowerA), lowAndMid = lowpassOf (upperA);
    const auto gainAt = [] (size_t n) { return float (1.0 - std::pow (1.0 - smoothing, double (n + 1))); };

    // One gain at 1 and the others at 0 isolates a band.
    const auto onlyLow = runWith (uniform ({ 1.0f, 0.0f, 0.0f, lowerA, upperA }), 0.0f, x);
    const auto onlyMid = runWith (uniform ({ 0.0f, 1.0f, 0.0f, lowerA, upperA }), 0.0f, x);
    const auto onlyHigh = runWith (uniform ({ 0.0f, 0.0f, 1.0f, lowerA, upperA }), 0.0f, x);
    for (size_t n = 0; n < x.size(); ++n)
    {
        ASSERT_NEAR (onlyLow[n], gainAt (n) * low[n], 1e-6) << n;
        ASSERT_NEAR (onlyMid[n], gainAt (n) * (lowAndMid[n] - low[n]), 1e-6) << n;
        ASSERT_NEAR (onlyHigh[n], gainAt (n) * (x[n] - lowAndMid[n]), 1e-6) << n;
    }
}

TEST (ThreeBandSplitter, WithoutATableTheResponseIsFlat)
{
    ThreeBandSplitter splitter;
    splitter.setKnob (0.7f);
    const auto x = noise (5000, 16);
    const auto y = run (splitter, x);
    // Flat does not mean immediate: the first gain is about 0.0281, as with a table.
    EXPECT_NEAR (y[0], smoothing * x[0], 1e-7);
    EXPECT_NEAR (y.back(), x.back(), 1e-6);

    // A table set later applies at the next update; detaching it returns to flat.
    const Table quiet = uniform ({ 0.0f, 0.0f, 0.0f, 0.1f, 0.2f });
    splitter.setTable (&quiet);
    splitter.update();
    // The same splitter keeps running, so its gains glide down from 1. Only the last of 5000
    // samples is compared, long after the glide has ended.
    EXPECT_NEAR (run (splitter, x).back(), 0.0f, 1e-6);
    splitter.setTable (nullptr);
    splitter.update();
    EXPECT_NEAR (run (splitter, x).back(), x.back(), 1e-6);
}

TEST (ThreeBandSplitter, StateCarriesAcrossBlocksAndInPlace)
{
    const auto x = noise (5000, 17);
    ThreeBandSplitter whole, split, inPlace;
    // All three need identical settings, because the outputs are compared bit for bit.
    for (ThreeBandSplitter* s : { &whole, &split, &inPlace })
    {
        s->setTable (&voicing);
        s->setKnob (0.4f);
    }
    const auto expected = run (whole, x);
    auto processWith = [] (ThreeBandSplitter& s) {
        // Captured by reference, so that successive blocks advance the same filters and gains.
        return [&s] (const float* in, float* out, uint32_t n) { s.process (in, out, n); };
    };
    EXPECT_EQ (processInBlocks (x, kOddBlockSizes, processWith (split)), expected);
    EXPECT_EQ (processInBlocks (x, kOddBlockSizes, processWith (inPlace), true), expected);
}

TEST (ThreeBandSplitter, ChangingBlockLengthsNeverAllocate)
{
    ThreeBandSplitter splitter;
    splitter.setTable (&voicing);
    const auto x = noise (2048, 18);
    std::vector<float> y (x.size());
    // Starts counting only after the splitter and both vectors exist, so their own allocations are
    // left out.
    AllocationCounter allocations;
    // The jump from 7 to 2048 samples would expose a work buffer that grows with the block length.
    for (uint32_t n : { 64u, 7u, 2048u, 1u, 813u })
    {
        splitter.setKnob (0.3f);
        splitter.process (x.data(), y.data(), n);
    }
    EXPECT_EQ (allocations.count(), 0);
}
