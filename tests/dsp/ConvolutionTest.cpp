/*
 * Checks the streaming convolver and the one-shot convolveFull against FIR references held in
 * double. The accuracy tests share one path: noise for taps and input, prepare, setTaps, then
 * process block by block, after which expectNear compares the joined output with the reference
 * within a bound scaled to the signal. A convolver carries its input history from call to call, so
 * the tests that change kernels, reset or move it depend on the calls arriving in stream order.
 */
#include "AllocationCounter.h"
#include "FirReference.h"
#include "TestSignals.h"

#include "framework/Convolution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using namespace DSPLib;
using testsupport::firReference;
using testsupport::noise;
using Method = StreamingConvolver::Method;

namespace
{
constexpr float kRelativeTolerance = 2e-6f; // a few float epsilons of the products' size

const char* methodName (Method m)
{
    switch (m)
    {
        case Method::automatic: return "automatic";
        case Method::direct: return "direct";
        case Method::partitionedFft: return "fft";
    }
    return "?";
}

/** Runs x through the convolver in blocks whose lengths cycle through blockSizes. */
std::vector<float> runInBlocks (StreamingConvolver& convolver, const std::vector<float>& x, const std::vector<int>& blockSizes)
{
    std::vector<float> y (x.size());
    size_t start = 0;
    // The last block is cut to what is left: 300 samples with { 5, 64, 1, 200, 33 } run as 5, 64,
    // 1, 200 and then 30. blockSizes must not be empty, as its size is the divisor, and a list of
    // zeros would never advance start.
    for (size_t b = 0; start < x.size(); ++b)
    {
        const int n = int (std::min (size_t (blockSizes[b % blockSizes.size()]), x.size() - start));
        convolver.process (x.data() + start, y.data() + start, n);
        start += size_t (n);
    }
    return y;
}

void expectNear (const std::vector<float>& actual, const std::vector<double>& expected, double scale)
{
    // An ASSERT returns from this helper alone, so the caller carries on after a size mismatch;
    // here it keeps the loop from indexing past expected.
    ASSERT_EQ (actual.size(), expected.size());
    double worst = 0.0;
    size_t worstAt = 0;
    for (size_t i = 0; i < actual.size(); ++i)
    {
        const double error = std::fabs (double (actual[i]) - expected[i]);
        if (error > worst)
        {
            worst = error;
            worstAt = i;
        }
    }
    EXPECT_LE (worst, kRelativeTolerance * scale) << "worst error at sample " << worstAt;
}

std::vector<double> streamReference (const std::vector<float>& x, const std::vector<float>& taps)
{
    // The kernel is the same for each sample, so the index is ignored. The written return type
    // matters: without it the lambda would return a copy of taps on each call.
    return firReference (x, [&] (size_t) -> const std::vector<float>& { return taps; });
}

struct SplitCase
{
    int numTaps, maxBlock;
    Method method;
};

class ConvolutionSplitInvariance : public testing::TestWithParam<SplitCase>
{
};
} // namespace

// Every block length gives the full linear convolution, on both paths and across partition
// boundaries, also for blocks longer than prepared.
TEST_P (ConvolutionSplitInvariance, EqualsReferenceForEveryBlockSize)
{
    const auto [numTaps, maxBlock, method] = GetParam();
    const auto taps = noise (numTaps, 11, 1.0f);
    // 12645 samples span three of the longest blocks plus 357, and no tested length above 1
    // divides them, so those runs end in a shortened block.
    const auto x = noise (3 * 4096 + 357, 7);
    const auto expected = streamReference (x, taps);
    const double scale = testsupport::firErrorScale (x, taps);

    for (const auto& blocks : std::vector<std::vector<int>> { { 1 }, { 7 }, { 64 }, { 813 }, { 4096 }, { 5, 64, 1, 200, 33 } })
    {
        SCOPED_TRACE ("first block " + std::to_string (blocks[0]));
        // A new convolver for each pattern, because the reference takes the input before x as
        // silence and a reused one would still hold the previous run's tail.
        StreamingConvolver convolver;
        convolver.prepare (numTaps, maxBlock, method);
        convolver.setTaps (taps.data(), numTaps);
        expectNear (runInBlocks (convolver, x, blocks), expected, scale);
    }
}

INSTANTIATE_TEST_SUITE_P (TapsAndPaths, ConvolutionSplitInvariance,
                          testing::Values (SplitCase { 1, 64, Method::automatic }, SplitCase { 75, 64, Method::automatic },
                                           SplitCase { 75, 64, Method::partitionedFft }, SplitCase { 129, 128, Method::direct },
                                           SplitCase { 129, 128, Method::partitionedFft }, SplitCase { 1025, 64, Method::automatic },
                                           SplitCase { 1025, 128, Method::direct }, SplitCase { 1025, 4096, Method::automatic },
                                           SplitCase { 2048, 512, Method::automatic }),
                          [] (const auto& info) {
                              // Test names must be unique, and 75 taps with block 64 occurs twice,
                              // so the method is part of the name: 75taps_block64_automatic and
                              // 75taps_block64_fft.
                              return std::to_string (info.param.numTaps) + "taps_block" + std::to_string (info.param.maxBlock) + "_"
                                   + methodName (info.param.method);
                          });

TEST (StreamingConvolver, ChoosesThePathByTapCount)
{
    StreamingConvolver convolver;
    convolver.prepare (2048, 128);
    // Keeps the kernel of threshold - 1 taps below from being empty, so the direct path is chosen
    // for its length and not for lack of taps.
    ASSERT_GT (convolver.getFftThreshold(), 1);
    const auto taps = noise (2048, 3);
    convolver.setTaps (taps.data(), convolver.getFftThreshold() - 1);
    EXPECT_FALSE (convolver.isUsingFft());
    convolver.setTaps (taps.data(), convolver.getFftThreshold());
    EXPECT_TRUE (convolver.isUsingFft());
    EXPECT_EQ (convolver.getPartitionSize(), 64); // the longest fast FFT partition that fits the block

    StreamingConvolver longBlocks;
    longBlocks.prepare (2048, 4096);
    EXPECT_EQ (longBlocks.getPartitionSize(), 256); // cheaper per sample for this kernel than 1024

    StreamingConvolver direct;
    direct.prepare (2048, 128, Method::direct);
    direct.setTaps (taps.data(), 2048);
    EXPECT_FALSE (direct.isUsingFft());
}

// Owners change tap counts and kernels on the audio thread, mid-partition and across the
// crossover: every output after a change is the new kernel over the true past input.
TEST (StreamingConvolver, TapChangesContinueTheStream)
{
    struct Change
    {
        size_t at;
        int numTaps;
    };
    // Sorted by position from 0, since both the reference and the loop below walk the list in
    // order. After 0, no position is a multiple of 64. Zero taps from 3000 to 3332 must give
    // silence.
    const std::vector<Change> changes { { 0, 1025 }, { 1000, 513 }, { 2101, 40 }, { 3000, 0 }, { 3333, 1024 }, { 5000, 1025 }, { 6007, 200 } };
    std::vector<std::vector<float>> kernels;
    for (size_t c = 0; c < changes.size(); ++c)
        kernels.push_back (noise (changes[c].numTaps, uint32_t (100 + c), 1.0f));
    const auto x = noise (8000, 5);

    // The kernel for output n is the last one whose position is not after n: n = 2500 gives index
    // 2 (40 taps), and n = 1000 already uses the 513 taps.
    const auto expected = firReference (x, [&] (size_t n) -> const std::vector<float>& {
        size_t c = 0;
        while (c + 1 < changes.size() && changes[c + 1].at <= n)
            ++c;
        return kernels[c];
    });
    const double scale = testsupport::firErrorScale (x, kernels[0]);

    for (Method method : { Method::automatic, Method::direct, Method::partitionedFft })
        for (int block : { 1, 64, 100 })
        {
            SCOPED_TRACE (std::string (methodName (method)) + ", block " + std::to_string (block));
            StreamingConvolver convolver;
            convolver.prepare (1025, 64, method);
            std::vector<float> y (x.size());
            size_t next = 0;
            for (size_t start = 0; start < x.size();)
            {
                // Equality is enough because the block end below is cut at the next change: with
                // blocks of 64, the one from 960 stops at 1000 instead of 1024. Stepping over a
                // position would leave that change and the later ones unapplied.
                while (next < changes.size() && changes[next].at == start)
                {
                    convolver.setTaps (kernels[next].data(), changes[next].numTaps);
                    ++next;
                }
                size_t end = std::min (start + size_t (block), x.size());
                if (next < changes.size())
                    end = std::min (end, changes[next].at);
                convolver.process (x.data() + start, y.data() + start, int (end - start));
                start = end;
            }
            expectNear (y, expected, scale);
        }
}

TEST (StreamingConvolver, InPlaceEqualsOutOfPlace)
{
    const auto taps = noise (700, 9);
    const auto x = noise (5000, 4);
    for (Method method : { Method::direct, Method::partitionedFft })
    {
        SCOPED_TRACE (methodName (method));
        StreamingConvolver a, b;
        for (auto* c : { &a, &b })
        {
            c->prepare (700, 128, method);
            c->setTaps (taps.data(), 700);
        }
        const auto outOfPlace = runInBlocks (a, x, { 128, 50 });
        auto inPlace = x;
        for (size_t start = 0, k = 0; start < x.size(); ++k)
        {
            // Repeats the 128, 50 pattern given to runInBlocks, so both convolvers see the same
            // block boundaries and the exact comparison tests the sharing of one buffer alone.
            const int n = int (std::min (size_t (k % 2 == 0 ? 128 : 50), x.size() - start));
            b.process (inPlace.data() + start, inPlace.data() + start, n);
            start += size_t (n);
        }
        EXPECT_EQ (inPlace, outOfPlace);
    }
}

TEST (StreamingConvolver, ResetClearsHistoryAndKeepsTaps)
{
    const auto taps = noise (1025, 2);
    const auto x = noise (3000, 8);
    for (Method method : { Method::direct, Method::partitionedFft })
    {
        SCOPED_TRACE (methodName (method));
        StreamingConvolver convolver;
        convolver.prepare (1025, 64, method);
        convolver.setTaps (taps.data(), 1025);
        // 1000 samples in blocks of 37 end with a block of one, and their output is dropped. With
        // 1025 taps this noise would reach into the next 1024 outputs if reset left it in the
        // history.
        runInBlocks (convolver, noise (1000, 99), { 37 });
        convolver.reset();
        EXPECT_EQ (convolver.getNumTaps(), 1025);
        expectNear (runInBlocks (convolver, x, { 64 }), streamReference (x, taps), testsupport::firErrorScale (x, taps));
    }
}

TEST (StreamingConvolver, NoTapsIsSilenceAndUnpreparedIsSilent)
{
    const auto x = noise (300, 1);
    StreamingConvolver unprepared;
    EXPECT_EQ (runInBlocks (unprepared, x, { 64 }), std::vector<float> (300, 0.0f));

    StreamingConvolver convolver;
    convolver.prepare (1025, 64);
    EXPECT_EQ (runInBlocks (convolver, x, { 64 }), std::vector<float> (300, 0.0f));
}

TEST (StreamingConvolver, MoreTapsThanPreparedGrowsTheConvolver)
{
    const auto taps = noise (600, 6);
    const auto x = noise (2000, 3);
    StreamingConvolver convolver;
    convolver.prepare (16, 64);
    convolver.setTaps (taps.data(), 600);
    EXPECT_EQ (convolver.getMaxTaps(), 600);
    expectNear (runInBlocks (convolver, x, { 64 }), streamReference (x, taps), testsupport::firErrorScale (x, taps));
}

TEST (StreamingConvolver, MovedConvolverContinuesTheStream)
{
    const auto taps = noise (1025, 12);
    const auto x = noise (4000, 13);
    StreamingConvolver original;
    original.prepare (1025, 128);
    original.setTaps (taps.data(), 1025);
    std::vector<float> y (x.size());
    // 1500 is not a multiple of the prepared 128 (11 blocks and 92 samples), so the move falls
    // inside a block and must carry the input history with it.
    original.process (x.data(), y.data(), 1500);
    StreamingConvolver moved (std::move (original));
    moved.process (x.data() + 1500, y.data() + 1500, 2500);
    expectNear (y, streamReference (x, taps), testsupport::firErrorScale (x, taps));
}

TEST (StreamingConvolver, ProcessAndTapChangesDoNotAllocate)
{
    const auto taps = noise (1025, 21);
    const auto x = noise (4096, 22);
    std::vector<float> y (x.size());
    for (Method method : { Method::automatic, Method::direct, Method::partitionedFft })
    {
        SCOPED_TRACE (methodName (method));
        StreamingConvolver convolver;
        convolver.prepare (1025, 128, method);
        // Created after prepare, so that setup may allocate. What follows stays within the
        // prepared 1025 taps but includes blocks of 813 and 4096, longer than the prepared 128.
        testsupport::AllocationCounter allocations;
        convolver.setTaps (taps.data(), 1025);
        for (int block : { 1, 128, 813, 4096 })
            convolver.process (x.data(), y.data(), block);
        convolver.setTaps (taps.data(), 40);
        convolver.process (x.data(), y.data(), 300);
        convolver.setTaps (taps.data(), 1024);
        convolver.process (x.data(), y.data(), 300);
        convolver.reset();
        EXPECT_EQ (allocations.count(), 0);
    }
}

TEST (ConvolveFull, EqualsTheDoubleReference)
{
    struct Case
    {
        int na, nb;
    };
    for (const auto& c : std::vector<Case> { { 1, 1 }, { 1, 50 }, { 50, 1 }, { 30, 75 }, { 3000, 1025 }, { 2048, 5000 } })
    {
        SCOPED_TRACE (std::to_string (c.na) + " x " + std::to_string (c.nb));
        const auto a = noise (c.na, 31);
        const auto b = noise (c.nb, 32);
        // A full convolution has na + nb - 1 samples, 104 for 30 x 75. The 99 filling makes a
        // sample left unwritten show up as a large error.
        std::vector<float> out (size_t (c.na + c.nb - 1), 99.0f);
        convolveFull (a.data(), c.na, b.data(), c.nb, out.data());
        const auto& shorter = c.na <= c.nb ? a : b;
        const auto& longer = c.na <= c.nb ? b : a;
        expectNear (out, testsupport::convolveReference (a, b), testsupport::firErrorScale (longer, shorter));
    }
}

TEST (ConvolveFull, EmptyInputWritesNothing)
{
    const float a[] = { 1.0f, 2.0f };
    float out[2] = { 7.0f, 7.0f };
    // For lengths 2 and 0 the formula na + nb - 1 would still give one sample, so out[0] would be
    // overwritten without a check for empty input.
    convolveFull (a, 2, a, 0, out);
    convolveFull (a, 0, a, 2, out);
    EXPECT_EQ (out[0], 7.0f);
    EXPECT_EQ (out[1], 7.0f);
}
