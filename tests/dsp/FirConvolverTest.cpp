#include "BlockSplit.h"
#include "FirReference.h"
#include "TestSignals.h"

#include "framework/FirConvolver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace DSPLib;

namespace
{
/** y[k] = sum_j taps[j] * x[k - j] over the whole stream. */
std::vector<float> referenceFir (const std::vector<float>& taps, const std::vector<float>& x)
{
    const auto y = testsupport::firReference (x, [&taps] (size_t) -> const std::vector<float>& { return taps; });
    return std::vector<float> (y.begin(), y.end());
}

/** Runs x through the convolver in blocks that cycle through the given lengths. */
std::vector<float> runInBlocks (FirConvolver& convolver, const std::vector<float>& x, const std::vector<int>& sizes,
                                bool inPlace)
{
    return testsupport::processInBlocks (
        x, sizes, [&] (const float* in, float* out, uint32_t n) { convolver.process (in, out, int32_t (n)); }, inPlace);
}

void expectClose (const std::vector<float>& actual, const std::vector<float>& expected, float tolerance)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], tolerance) << "sample " << i;
}

void loadTaps (FirConvolver& convolver, const std::vector<float>& taps)
{
    convolver.setLength (int32_t (taps.size()));
    convolver.setTaps (taps.data());
}
} // namespace

TEST (FirConvolver, EqualsTheLinearConvolutionWhateverTheBlockSplit)
{
    const auto x = testsupport::noise (6000, 11);
    for (int numTaps : { 1, 7, 64, 300, 2048 })
        for (bool inPlace : { false, true })
        {
            SCOPED_TRACE (testing::Message() << numTaps << " taps, in place " << inPlace);
            const auto taps = testsupport::noise (numTaps, 12 + uint32_t (numTaps), 0.1f);
            FirConvolver convolver;
            loadTaps (convolver, taps);
            // Block lengths change from call to call: the history carries on regardless.
            expectClose (runInBlocks (convolver, x, { 1, 7, 64, 813, 2000 }, inPlace), referenceFir (taps, x), 2e-5f);
        }
}

TEST (FirConvolver, IsSilentUntilItHasTaps)
{
    FirConvolver convolver;
    const auto x = testsupport::noise (300, 1);
    const auto y = runInBlocks (convolver, x, { 128 }, false);
    EXPECT_EQ (testsupport::peak (y), 0.0);
}

TEST (FirConvolver, NewTapsSeeThePreviousInput)
{
    // Within the reserve the history survives both a new response and a new tap count.
    const auto x = testsupport::noise (4000, 21);
    const auto first = testsupport::noise (256, 22, 0.2f);
    const auto second = testsupport::noise (2048, 23, 0.2f);
    FirConvolver convolver;
    convolver.reserve (2048);
    loadTaps (convolver, first);
    const std::vector<float> before (x.begin(), x.begin() + 2500);
    const auto head = runInBlocks (convolver, before, { 100 }, false);
    loadTaps (convolver, second);
    const std::vector<float> after (x.begin() + 2500, x.end());
    const auto tail = runInBlocks (convolver, after, { 100 }, false);

    const auto expected = referenceFir (second, x);
    expectClose (head, referenceFir (first, before), 2e-5f);
    expectClose (tail, std::vector<float> (expected.begin() + 2500, expected.end()), 2e-5f);
}

TEST (FirConvolver, ATapLimitUsesTheHeadOfEveryTapSetAndKeepsTheHistory)
{
    // The limit holds for the set in force and for sets handed over later; lifting it brings the
    // whole set back, and the input history carries through every change.
    const auto x = testsupport::noise (4000, 24);
    const auto taps = testsupport::noise (600, 25, 0.2f);
    const auto later = testsupport::noise (400, 26, 0.2f);
    const std::vector<float> head (taps.begin(), taps.begin() + 100), laterHead (later.begin(), later.begin() + 100);
    FirConvolver convolver;
    convolver.reserve (600);
    loadTaps (convolver, taps);
    convolver.limitTaps (100);
    const auto part = [&] (size_t from, size_t to) { return std::vector<float> (x.begin() + long (from), x.begin() + long (to)); };
    const auto first = runInBlocks (convolver, part (0, 1000), { 64 }, false);
    loadTaps (convolver, later);
    const auto second = runInBlocks (convolver, part (1000, 2000), { 64 }, false);
    convolver.limitTaps (100000);
    const auto third = runInBlocks (convolver, part (2000, 4000), { 64 }, false);

    const auto expected = testsupport::firReference (x, [&] (size_t n) -> const std::vector<float>& {
        return n < 1000 ? head : n < 2000 ? laterHead : later;
    });
    const auto slice = [&] (size_t from, size_t to) { return std::vector<float> (expected.begin() + long (from), expected.begin() + long (to)); };
    expectClose (first, slice (0, 1000), 2e-5f);
    expectClose (second, slice (1000, 2000), 2e-5f);
    expectClose (third, slice (2000, 4000), 2e-5f);
}

TEST (FirConvolver, TapsBeyondTheReserveStartFromSilence)
{
    const auto x = testsupport::noise (3000, 31);
    const auto small = testsupport::noise (16, 32, 0.2f);
    const auto large = testsupport::noise (1000, 33, 0.2f);
    FirConvolver convolver;
    loadTaps (convolver, small); // reserves only what these taps need
    runInBlocks (convolver, std::vector<float> (x.begin(), x.begin() + 1000), { 64 }, false);
    loadTaps (convolver, large); // a bigger engine, with an empty history
    const std::vector<float> after (x.begin() + 1000, x.end());
    expectClose (runInBlocks (convolver, after, { 64 }, false), referenceFir (large, after), 2e-5f);
}

TEST (FirConvolver, ResetForgetsTheHistory)
{
    const auto taps = testsupport::noise (100, 41, 0.2f);
    const auto x = testsupport::noise (500, 42);
    FirConvolver convolver;
    loadTaps (convolver, taps);
    runInBlocks (convolver, x, { 128 }, false);
    convolver.reset();
    expectClose (runInBlocks (convolver, x, { 128 }, false), referenceFir (taps, x), 2e-5f);
}

// A tap set is handed over whole: while taps change under a running audio thread, every output
// sample of a constant input is the sum of one complete tap set.
TEST (FirConvolver, TapSetsChangedWhileProcessingArriveWhole)
{
    FirConvolver convolver;
    convolver.reserve (2048);
    const float sums[] = { 0.5f, 1.0f, 2.0f };
    const auto tapsFor = [] (int length, float sum) { return std::vector<float> (size_t (length), sum / float (length)); };
    loadTaps (convolver, tapsFor (2048, 1.0f));

    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    std::atomic<int> wrongSamples { 0 };
    std::thread audio ([&] {
        std::vector<float> in (128, 1.0f), out (128);
        for (int block = 0; ! done.load(); ++block)
        {
            convolver.process (in.data(), out.data(), 128);
            blocks.store (block + 1);
            if (block < 16)
                continue; // the stream is now longer than any tap set
            for (float v : out)
                if (std::fabs (v - 0.5f) > 1e-4f && std::fabs (v - 1.0f) > 1e-4f && std::fabs (v - 2.0f) > 1e-4f)
                    wrongSamples.fetch_add (1);
        }
    });
    for (int round = 0; round < 300; ++round)
    {
        loadTaps (convolver, tapsFor (64 + (round * 97) % 1985, sums[round % 3]));
        for (const int seen = blocks.load(); blocks.load() < std::max (seen + 1, 17);)
            std::this_thread::yield(); // let the audio thread pick the set up
    }
    done = true;
    audio.join();
    EXPECT_EQ (wrongSamples.load(), 0);
}

// A growing tap count swaps in a new engine while the audio thread runs; the old one is freed
// only once the audio thread has left it (checked under the sanitizers).
TEST (FirConvolver, EnginesSwappedWhileProcessingAreFreedSafely)
{
    FirConvolver convolver;
    loadTaps (convolver, { 1.0f });
    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };
    std::thread audio ([&] {
        std::vector<float> in = testsupport::noise (256, 51), out (256);
        while (! done.load())
        {
            convolver.process (in.data(), out.data(), 256);
            blocks.fetch_add (1);
            if (! testsupport::allFinite (out))
                finite = false;
        }
    });
    for (int length = 2; length <= 4096; length *= 2)
    {
        loadTaps (convolver, testsupport::noise (length, uint32_t (length), 0.05f));
        for (const int seen = blocks.load(); blocks.load() < seen + 2;)
            std::this_thread::yield();
    }
    done = true;
    audio.join();
    EXPECT_TRUE (finite.load());
}
