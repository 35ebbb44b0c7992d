/*
 * Tests zuntIRLoader, which convolves each channel with a loaded response and adds pre-delay,
 * cuts, mix and output gain. The fixture makes a new loader for each test at 44100 Hz; tests load
 * a response as raw bytes, set parameters, power on and compare the output with a reference
 * convolution or a known gain. Input history stays in the loader from one run to the next, and
 * several tests build on that. The last two cover allocation while processing and loading while
 * another thread plays.
 */
#include "AllocationCounter.h"
#include "FirReference.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/zuntIRLoader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>

using namespace DSPLib;
using Channels = std::vector<std::vector<float>>;

namespace
{
class IRLoader : public ::testing::Test
{
protected:
    void SetUp() override { loader = std::make_unique<zuntIRLoader>(); }

    /** Parameters that leave only the convolution: 0 dB, no delay, both cuts off, mix 1. */
    void convolutionOnly()
    {
        // The gain knob is linear in dB: the texts tested below give -12 dB at 0.4 and 6 dB at
        // 1.0, so 30 dB per unit puts 0.8 at 0 dB.
        loader->setParameter (zuntIRLoader::kOutputGain, 0.8f);
        testsupport::powerOnAndSettle (*loader, 2);
    }

    bool load (const std::vector<float>& response)
    {
        return loader->loadData (0, response.data(), int32_t (response.size() * sizeof (float)));
    }

    // Successive calls continue one stream: the tail of the previous input is still in the
    // history, so a test that needs a clean start runs silence first.
    Channels run (const Channels& in, int blockSize = 128, bool inPlace = false)
    {
        return testsupport::processChannels (*loader, in, blockSize, inPlace);
    }

    std::vector<float> loaded()
    {
        std::vector<float> data (size_t (loader->loadedDataSize (0)) / sizeof (float));
        EXPECT_TRUE (loader->readLoadedData (0, data.data(), int32_t (data.size() * sizeof (float))));
        return data;
    }

    // Declared before loader, so it is destroyed after it and the effect lives entirely within
    // this rate scope.
    testsupport::SampleRateScope rate { 44100.0f };
    std::unique_ptr<zuntIRLoader> loader;
};

// The size check must come first and be an ASSERT, as it returns before the loop can index past
// the shorter vector.
void expectClose (const std::vector<float>& actual, const std::vector<double>& expected, double tolerance)
{
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], tolerance) << "sample " << i;
}

// The reference asks for the taps by output index; here the answer is the same for each. Without
// the explicit return type the lambda would copy the vector on every call.
std::vector<double> firOf (const std::vector<float>& taps, const std::vector<float>& x)
{
    return testsupport::firReference (x, [&taps] (size_t) -> const std::vector<float>& { return taps; });
}
} // namespace

TEST_F (IRLoader, NewBlockPlaysItsInputAtMinus12Db)
{
    testsupport::powerOnAndSettle (*loader, 2);
    const auto x = testsupport::noise (1000, 1);
    const auto out = run ({ x, x });
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (out[1][i], x[i] * std::pow (10.0, -0.6), 1e-6) << i;
    EXPECT_EQ (loader->loadedDataSize (0), 256 * 4);
}

TEST_F (IRLoader, UnitImpulseAtZeroDbPassesTheInputUnchanged)
{
    convolutionOnly();
    const auto left = testsupport::noise (3000, 2), right = testsupport::noise (3000, 3);
    for (bool inPlace : { false, true })
    {
        const auto out = run ({ left, right }, 333, inPlace);
        for (size_t i = 0; i < left.size(); ++i)
        {
            ASSERT_NEAR (out[0][i], left[i], 1e-6f) << i;
            ASSERT_NEAR (out[1][i], right[i], 1e-6f) << i;
        }
    }
}

TEST_F (IRLoader, ParameterTexts)
{
    struct Row
    {
        int index;
        float value;
        const wchar_t* text;
    };
    // Some rows show the shape of a knob, not just its ends. At index 1 the middle is 221.4 Hz,
    // which is 700 / sqrt (10), so the scale is not linear in Hz; index 6 is linear, with 10 ms at
    // the middle of 20 ms.
    const Row rows[] = {
        { 0, 1.0f, L"100%" }, { 0, 0.256f, L"26%" }, { 1, 0.0f, L"off" },     { 1, 1.0f, L"700Hz" },
        { 1, 0.5f, L"221.4Hz" }, { 2, 0.3f, L"3.0" },   { 3, 1.0f, L"off" },     { 3, 0.0f, L"3.0kHz" },
        { 3, 0.5f, L"6.3kHz" }, { 4, 0.7f, L"7.0" },   { 5, 0.4f, L"-12.0dB" }, { 5, 1.0f, L"6.0dB" },
        { 6, 0.5f, L"10.0ms" }, { 7, 0.0f, L"0%" },    { 7, 0.5f, L"50%" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.index);
        loader->setParameter (row.index, row.value);
        EXPECT_EQ (loader->getParameterText (row.index), row.text);
        EXPECT_EQ (loader->getParameter (row.index), row.value);
    }
}

TEST_F (IRLoader, ConvolvesWithTheFirstTapsTheLengthParameterAllows)
{
    const auto response = testsupport::noise (3000, 4, 0.3f);
    ASSERT_TRUE (load (response));
    EXPECT_EQ (loaded(), response); // stored and read back whole
    convolutionOnly();

    struct Case
    {
        float lengthParameter;
        size_t taps;
    };
    // The tap count runs linearly from 64 to 2048: 0.5 gives 64 + 0.5 * 1984 = 1056. The response
    // has 3000 samples, so even the full setting cuts it.
    for (const Case& c : { Case { 1.0f, 2048 }, Case { 0.0f, 64 }, Case { 0.5f, 1056 } })
    {
        SCOPED_TRACE (c.taps);
        loader->setParameter (zuntIRLoader::kResponseLength, c.lengthParameter);
        // This run also applies the new length, which waits for the next block. Its 4096 samples
        // outlast the longest response of 2048, so nothing of the previous case's impulse is left.
        run ({ std::vector<float> (4096), std::vector<float> (4096) }); // silence fills the history
        const auto impulse = testsupport::impulse (3000);
        const auto out = run ({ impulse, impulse });
        auto expected = std::vector<double> (3000, 0.0);
        std::copy (response.begin(), response.begin() + long (c.taps), expected.begin());
        expectClose (out[0], expected, 1e-5);
    }
}

TEST_F (IRLoader, AShortResponseIsUsedWhole)
{
    const auto response = testsupport::noise (100, 5, 0.3f);
    ASSERT_TRUE (load (response));
    convolutionOnly();
    const auto x = testsupport::noise (1500, 6);
    expectClose (run ({ x, x })[1], firOf (response, x), 1e-5);
}

TEST_F (IRLoader, RefusedDataChangesNothing)
{
    const std::vector<float> response (10, 0.5f);
    EXPECT_FALSE (loader->loadData (0, nullptr, 40));
    EXPECT_FALSE (loader->loadData (1, response.data(), 40));
    EXPECT_FALSE (loader->loadData (0, response.data(), 3)); // not even one sample
    EXPECT_FALSE (loader->loadData (0, response.data(), 0));
    EXPECT_EQ (loader->loadedDataSize (0), 256 * 4);
    EXPECT_EQ (loader->loadedDataSize (1), 0);
    EXPECT_FALSE (loader->readLoadedData (1, std::vector<float> (256).data(), 1024));
    EXPECT_FALSE (loader->readLoadedData (0, nullptr, 1024));
}

TEST_F (IRLoader, ReadingBackNeverWritesPastTheCallersSize)
{
    ASSERT_TRUE (load (testsupport::noise (300, 7)));
    // The extra element is a guard. Reading is all or nothing: 1196 bytes cannot hold the 1200
    // stored, so nothing is copied, while 1204 bytes receive 1200 and leave element 300 at -7.
    std::vector<float> destination (301, -7.0f);
    EXPECT_FALSE (loader->readLoadedData (0, destination.data(), 299 * 4)); // too small: nothing written
    EXPECT_EQ (destination, std::vector<float> (301, -7.0f));
    EXPECT_TRUE (loader->readLoadedData (0, destination.data(), 301 * 4));
    EXPECT_EQ (destination[300], -7.0f);
}

TEST_F (IRLoader, HistoryCarriesOverBlockLengthsAndNewResponses)
{
    // A change of block length and a new response of the same length continue over the earlier
    // input: the output is the stream's convolution with whichever response is in force.
    const auto first = testsupport::noise (512, 8, 0.2f), second = testsupport::noise (512, 9, 0.2f);
    ASSERT_TRUE (load (first));
    convolutionOnly();
    const auto x = testsupport::noise (4000, 10);
    const std::vector<float> head (x.begin(), x.begin() + 2000), tail (x.begin() + 2000, x.end());

    const auto out1 = run ({ head, head }, 64);
    ASSERT_TRUE (load (second));
    const auto out2 = run ({ tail, tail }, 500);

    // The response is chosen by output index, not input index: output 2000 already uses the second
    // response, yet sums inputs 1489 to 2000, nearly all of them played before the load.
    const auto expected = testsupport::firReference (
        x, [&] (size_t n) -> const std::vector<float>& { return n < 2000 ? first : second; });
    expectClose (out1[0], std::vector<double> (expected.begin(), expected.begin() + 2000), 1e-5);
    expectClose (out2[0], std::vector<double> (expected.begin() + 2000, expected.end()), 1e-5);
}

TEST_F (IRLoader, PreDelayGlidesToItsTargetAndDelaysTheSignal)
{
    loader->setSampleRate (48000.0f);
    loader->updateSampleRate();
    loader->setParameter (zuntIRLoader::kPreDelay, 1.0f); // 20 ms: 960 samples at 48 kHz
    convolutionOnly();
    EXPECT_EQ (loader->getParameterText (zuntIRLoader::kPreDelay), L"20.0ms");
    // The glide settles: the smoothed delay, kept as float, ends a few thousandths of a sample
    // short of 960, where its 1% steps fall below float resolution.
    run ({ std::vector<float> (4000), std::vector<float> (4000) });
    const auto out = run ({ testsupport::impulse (2000), testsupport::impulse (2000) });
    EXPECT_GT (out[0][960], 0.99f);
    // The fractional delay splits the impulse between two neighbouring samples whose weights add
    // up to 1. Floats just below 960 are about 0.00006 apart, so a 1% step is lost once the gap is
    // near 0.003, which leaves about 0.997 at sample 960 and 0.003 at 959.
    EXPECT_NEAR (out[0][959] + out[0][960], 1.0f, 1e-5f);
    for (size_t i = 0; i < out[0].size(); ++i)
    {
        if (i != 959 && i != 960)
        {
            ASSERT_EQ (out[0][i], 0.0f) << i;
        }
    }
}

TEST_F (IRLoader, MixZeroGivesTheDryInputTimesTheGain)
{
    // With mix 0 the loaded noise must leave no trace. The gain stays at its default of -12 dB,
    // hence the factor 10^-0.6, about 0.251.
    loader->setParameter (zuntIRLoader::kMix, 0.0f);
    ASSERT_TRUE (load (testsupport::noise (400, 11)));
    testsupport::powerOnAndSettle (*loader, 2);
    const auto x = testsupport::noise (800, 12);
    const auto out = run ({ x, x });
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (out[0][i], x[i] * std::pow (10.0, -0.6), 1e-6) << i;
}

TEST_F (IRLoader, CutsAttenuateOutsideTheirBand)
{
    convolutionOnly();
    const double rate = 44100.0;
    struct Case
    {
        int index;
        float value;
        double frequency;
    };
    // Each tone lies well outside the band: 100 Hz against a low cut at 700 Hz, 12 kHz against a
    // high cut at 3 kHz. The off position is 0 for the low cut but 1 for the high cut, which is
    // why the reset below differs.
    for (const Case& c : { Case { zuntIRLoader::kLowCut, 1.0f, 100.0 }, Case { zuntIRLoader::kHighCut, 0.0f, 12000.0 } })
    {
        SCOPED_TRACE (c.index);
        const auto x = testsupport::sine (c.frequency, rate, 8000);
        const double open = testsupport::amplitudeAt (run ({ x, x })[0], c.frequency, rate, 4000);
        loader->setParameter (c.index, c.value);
        const double cut = testsupport::amplitudeAt (run ({ x, x })[0], c.frequency, rate, 4000);
        EXPECT_LT (testsupport::toDb (cut / open), -12.0);
        loader->setParameter (c.index, c.index == zuntIRLoader::kLowCut ? 0.0f : 1.0f);
    }
}

TEST_F (IRLoader, MonoBlocksTouchOnlyTheFirstChannel)
{
    ASSERT_TRUE (load (testsupport::noise (500, 13, 0.3f)));
    convolutionOnly();
    run ({ testsupport::noise (300, 14) }); // one channel: only channel 0's history fills
    // Silent input makes the output pure history: channel 0 still rings with the earlier 300
    // samples, and channel 1 must be exactly zero because the mono block did not feed it.
    const auto out = run ({ std::vector<float> (600), std::vector<float> (600) });
    EXPECT_GT (testsupport::peak (out[0]), 0.0);
    EXPECT_EQ (testsupport::peak (out[1]), 0.0);
}

TEST_F (IRLoader, ProcessingNeverAllocates)
{
    ASSERT_TRUE (load (testsupport::noise (2048, 15, 0.1f)));
    loader->setParameter (zuntIRLoader::kPreDelay, 0.3f);
    loader->setParameter (zuntIRLoader::kLowCut, 0.4f);
    testsupport::powerOnAndSettle (*loader, 2);
    std::vector<float> left (4096, 0.1f), right (4096, -0.1f);
    float* in[2] = { left.data(), right.data() };
    // Created after the load and the buffers, whose allocations are not the subject. The
    // setParameter calls in the loop do fall under the count.
    testsupport::AllocationCounter allocations;
    for (int n : { 64, 1000, 4096, 7 })
    {
        loader->setParameter (zuntIRLoader::kMix, 0.5f); // applied at the next block
        ProcessBlock block { 2, n, in, in, in };
        loader->process (block);
    }
    EXPECT_EQ (allocations.count(), 0);
}

// Responses loaded while audio runs: the audio thread neither waits nor reads a response that is
// being replaced. Run under ThreadSanitizer as well as the other sanitizers.
TEST_F (IRLoader, ResponsesLoadedWhileAudioRuns)
{
    testsupport::powerOnAndSettle (*loader, 2);
    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> bounded { true };
    std::thread audio ([&] {
        auto left = testsupport::noise (256, 16), right = testsupport::noise (256, 17);
        std::vector<float> outLeft (256), outRight (256);
        float* in[2] = { left.data(), right.data() };
        float* out[2] = { outLeft.data(), outRight.data() };
        while (! done.load())
        {
            ProcessBlock block { 2, 256, in, out, in };
            loader->process (block);
            if (! testsupport::allFinite (outLeft) || testsupport::peak (outRight) > 100.0)
                bounded = false;
            blocks.fetch_add (1);
        }
    });
    for (int round = 0; round < 40; ++round)
    {
        // Lengths grow from 100 to 3883 samples, so rounds fall on both sides of the 2048-tap
        // limit, while the length parameter steps through five settings.
        const auto response = testsupport::noise (100 + round * 97, uint32_t (100 + round), 0.05f);
        load (response);
        loader->setParameter (zuntIRLoader::kResponseLength, float (round % 5) * 0.25f);
        std::vector<float> back (size_t (loader->loadedDataSize (0)) / 4);
        loader->readLoadedData (0, back.data(), int32_t (back.size() * 4));
        // Waits for two more blocks, not one: the first may have been under way when the count was
        // read, but the second must have started after the new response was loaded.
        for (const int seen = blocks.load(); blocks.load() < seen + 2;)
            std::this_thread::yield();
    }
    done = true;
    audio.join();
    EXPECT_TRUE (bounded.load());
}
