#include "AllocationCounter.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "FirReference.h"
#include "SpectrumProbe.h"
#include "TestSignals.h"

#include "effects/designer/ToneMatching.h"
#include "framework/FiltBiQuad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <iostream>
#include <thread>

using namespace DSPLib;

namespace
{
constexpr double kRate = 44100.0;
constexpr int kBatch = ToneMatchEngine::kRingLength;

/** The "known EQ" a target was recorded through: a low boost, a mid bump and a treble cut. */
class KnownEq
{
public:
    KnownEq()
    {
        low.setPeak (4.0f, 200.0f, 0.7f, float (kRate));
        mid.setPeak (6.0f, 1000.0f, 1.0f, float (kRate));
        high.setPeak (-8.0f, 5000.0f, 0.8f, float (kRate));
    }

    std::vector<float> operator() (std::vector<float> x)
    {
        for (FiltBiQuad* f : { &low, &mid, &high })
            f->process (x.data(), x.data(), uint32_t (x.size()));
        return x;
    }

private:
    FiltBiQuad low, mid, high;
};

class ToneMatchingBlock : public ::testing::Test
{
protected:
    void SetUp() override { block = std::make_unique<ToneMatching>(); }

    /** A command is a parameter write: it runs at the next block, here one of no samples, so
        that nothing more is captured. */
    void command (float value)
    {
        block->setParameter (ToneMatching::kCommand, value);
        float* none[2] = { nullptr, nullptr };
        ProcessBlock empty { 2, 0, none, none, none };
        block->process (empty);
    }

    /** 300: the design runs over the block that takes the command and the three processed after
        it (silence, which state 3 does not capture). */
    void compute()
    {
        command (0.3f);
        play (std::vector<float> (3), 1);
    }

    /** Plays a mono signal on both channels; returns channel 0. */
    std::vector<float> play (const std::vector<float>& x, int blockSize = 512)
    {
        return testsupport::processChannels (*block, { x, x }, blockSize)[0];
    }

    /** The whole matching run: source = the amp's sound, target = the sound to match. */
    void match (const std::vector<float>& source, const std::vector<float>& target)
    {
        testsupport::powerOnAndSettle (*block, 2);
        command (0.0f); // leaves state 0, so that 100 starts a fresh source capture
        command (0.1f);
        play (source);
        command (0.101f);
        command (0.2f);
        play (target);
        command (0.201f);
        compute();
        command (0.4f);
    }

    std::vector<float> curve()
    {
        std::vector<float> taps (ToneMatching::kCurveLength);
        EXPECT_TRUE (block->readLoadedData (0, taps.data(), ToneMatching::kCurveBytes));
        return taps;
    }

    std::vector<float> spectrum (int id)
    {
        std::vector<float> values (ToneMatchEngine::kNumBins);
        EXPECT_TRUE (block->readData (id, values.data(), ToneMatching::kSpectrumBytes));
        return values;
    }

    testsupport::SampleRateScope rate { float (kRate) };
    std::unique_ptr<ToneMatching> block;
};

bool samplesEqual (const std::vector<float>& a, const std::vector<float>& b, float tolerance)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs (a[i] - b[i]) > tolerance)
            return false;
    return true;
}
} // namespace

// Noise against the same noise through a known EQ: after the full command sequence, fresh noise
// through the block has the spectrum of fresh noise through the EQ.
TEST_F (ToneMatchingBlock, MatchedSpectrumFollowsTheTargetFrom100HzTo10kHz)
{
    const auto noise = testsupport::noise (16 * kBatch, 1);
    match (noise, KnownEq() (noise));

    const auto fresh = testsupport::noise (8 * kBatch, 2);
    const auto matched = play (fresh);
    const auto expected = KnownEq() (fresh);
    const int fftSize = 8192;
    const auto matchedPower = testsupport::averagedPowerSpectrum (matched, fftSize, 4096);
    const auto expectedPower = testsupport::averagedPowerSpectrum (expected, fftSize, 4096);

    double worst = 0.0;
    for (double low = 100.0; low < 10000.0; low *= std::pow (2.0, 1.0 / 3.0)) // third-octave bands
    {
        const double high = std::min (low * std::pow (2.0, 1.0 / 3.0), 10000.0);
        const double deviation = testsupport::bandPowerDb (matchedPower, fftSize, kRate, low, high)
                                 - testsupport::bandPowerDb (expectedPower, fftSize, kRate, low, high);
        worst = std::max (worst, std::fabs (deviation));
    }
    std::cout << "[ figure   ] matched spectrum within " << worst << " dB of the target, 100 Hz to 10 kHz\n";
    RecordProperty ("worstBandDeviationDb", std::to_string (worst));
    EXPECT_LT (worst, 1.0);

    // The curve is minimum phase: no half-length delay, its energy sits at the front.
    EXPECT_GT (testsupport::energyShareOfFirst (curve(), 256), 0.99);
}

TEST_F (ToneMatchingBlock, EqualCapturesGiveANearUnitImpulseAndAnUnchangedSound)
{
    const auto noise = testsupport::noise (4 * kBatch, 3);
    match (noise, noise);
    const auto taps = curve();
    EXPECT_NEAR (taps[0], 1.0f, 0.05f);
    EXPECT_GT (testsupport::energyShareOfFirst (taps, 16), 0.99);

    // A ratio of 1 divided by the window sum reads -66.89 dB.
    for (float db : spectrum (ToneMatching::kRatioSpectrum))
        ASSERT_NEAR (db, -66.89f, 0.01f);

    const auto x = testsupport::sine (1000.0, kRate, 8192);
    EXPECT_NEAR (testsupport::toDb (testsupport::amplitudeAt (play (x), 1000.0, kRate, 4096)), 0.0, 0.05);
}

TEST_F (ToneMatchingBlock, NewBlockPassesItsInputWhileCapturingTheSource)
{
    testsupport::powerOnAndSettle (*block, 2);
    const auto x = testsupport::noise (kBatch, 4);
    EXPECT_EQ (play (x), x);
    command (0.101f); // state 0 from the start: the snapshot sees what was played
    for (float db : spectrum (ToneMatching::kSourceSpectrum))
        ASSERT_TRUE (std::isfinite (db));
}

TEST_F (ToneMatchingBlock, CommandsOutOfOrderChangeNothing)
{
    testsupport::powerOnAndSettle (*block, 2);
    const auto x = testsupport::noise (kBatch, 5);
    std::vector<float> taps (ToneMatching::kCurveLength);

    command (0.3f); // nothing captured yet
    EXPECT_FALSE (block->readLoadedData (0, taps.data(), ToneMatching::kCurveBytes));

    command (0.1f); // ignored in state 0: the source is not taken
    play (x);
    command (0.101f);
    command (0.2f);
    play (x);
    command (0.2019f); // truncates to 201
    for (float db : spectrum (ToneMatching::kTargetSpectrum))
        ASSERT_TRUE (std::isfinite (db));
    command (0.3f);
    EXPECT_FALSE (block->readLoadedData (0, taps.data(), ToneMatching::kCurveBytes));

    command (0.0f);
    command (0.1f);
    play (x);
    command (0.101f);
    command (0.3999f); // 399: no command
    EXPECT_FALSE (block->readLoadedData (0, taps.data(), ToneMatching::kCurveBytes));
    compute();
    EXPECT_TRUE (block->readLoadedData (0, taps.data(), ToneMatching::kCurveBytes));
}

TEST_F (ToneMatchingBlock, TargetCaptureAndHoldScaleByTheCaptureLevel)
{
    block->setParameter (ToneMatching::kCaptureLevel, 1.0f); // +15 dB
    testsupport::powerOnAndSettle (*block, 2);
    const auto x = testsupport::noise (1000, 6);
    const float level = std::pow (10.0f, 0.75f);
    for (float code : { 0.2f, 0.202f })
    {
        command (code);
        const auto out = play (x);
        for (size_t i = 0; i < x.size(); ++i)
            ASSERT_FLOAT_EQ (out[i], x[i] * level) << code;
    }
    command (0.0f); // idle
    EXPECT_EQ (play (x), x);
}

TEST_F (ToneMatchingBlock, ALoadedCurveSoundsFromTheNextApplyOn)
{
    testsupport::powerOnAndSettle (*block, 2);
    const auto x = testsupport::noise (2000, 7);
    command (0.4f); // nothing computed or loaded: state 4 passes the input through
    EXPECT_EQ (play (x), x);

    std::vector<float> half (ToneMatching::kCurveLength, 0.0f);
    half[0] = 0.5f;
    ASSERT_TRUE (block->loadData (0, half.data(), ToneMatching::kCurveBytes));
    EXPECT_EQ (play (x), x);
    EXPECT_EQ (curve(), half);

    command (0.4f);
    const auto out = play (x);
    for (size_t i = 0; i < x.size(); ++i)
        ASSERT_NEAR (out[i], 0.5f * x[i], 1e-6f) << i;
}

TEST_F (ToneMatchingBlock, UnitCurveWithNeutralSettingsPassesTheInput)
{
    std::vector<float> unit (ToneMatching::kCurveLength, 0.0f);
    unit[0] = 1.0f;
    ASSERT_TRUE (block->loadData (0, unit.data(), ToneMatching::kCurveBytes));
    testsupport::powerOnAndSettle (*block, 2);
    command (0.4f);
    const auto left = testsupport::noise (3000, 8), right = testsupport::noise (3000, 9);
    for (bool inPlace : { false, true })
    {
        const auto out = testsupport::processChannels (*block, { left, right }, 300, inPlace);
        EXPECT_TRUE (samplesEqual (out[0], left, 1e-5f));
        EXPECT_TRUE (samplesEqual (out[1], right, 1e-5f));
    }
}

TEST_F (ToneMatchingBlock, DataBlocksKeepToTheirSizes)
{
    EXPECT_EQ (block->readDataSize (0), 8192);
    EXPECT_EQ (block->readDataSize (2), 8192);
    EXPECT_EQ (block->readDataSize (3), 0);
    EXPECT_EQ (block->loadedDataSize (0), 8192);
    EXPECT_EQ (block->loadedDataSize (1), 0);

    std::vector<float> data (ToneMatching::kCurveLength + 1, -5.0f);
    EXPECT_FALSE (block->readData (0, data.data(), 8188)); // too small: nothing written
    EXPECT_FALSE (block->readData (3, data.data(), 8192));
    EXPECT_FALSE (block->readData (0, nullptr, 8192));
    EXPECT_EQ (data, std::vector<float> (data.size(), -5.0f));
    EXPECT_TRUE (block->readData (0, data.data(), 8196));
    EXPECT_EQ (data.back(), -5.0f);
    EXPECT_EQ (data[0], -std::numeric_limits<float>::infinity()); // nothing captured: 0 in dB

    EXPECT_FALSE (block->loadData (0, data.data(), 8192)); // minus infinity is no curve
    std::fill (data.begin(), data.end(), 0.25f);
    EXPECT_FALSE (block->loadData (0, data.data(), 8188));
    EXPECT_FALSE (block->loadData (1, data.data(), 8192));
    EXPECT_FALSE (block->loadData (0, nullptr, 8192));
    EXPECT_FALSE (block->readLoadedData (0, data.data(), 8192)); // no curve yet
    ASSERT_TRUE (block->loadData (0, data.data(), 8192));
    EXPECT_FALSE (block->readLoadedData (0, data.data(), 8188));
    EXPECT_TRUE (block->readLoadedData (0, data.data(), 8192));
}

TEST_F (ToneMatchingBlock, MonoBlocksUseTheFirstChannelOnly)
{
    testsupport::powerOnAndSettle (*block, 1);
    const auto x = testsupport::sine (100.0 * kRate / ToneMatchEngine::kAnalysisSize, kRate, kBatch); // on bin 100
    const auto out = testsupport::processChannels (*block, { x }, 512);
    EXPECT_EQ (out[0], x);
    command (0.101f);
    const auto source = spectrum (ToneMatching::kSourceSpectrum);
    EXPECT_EQ (std::max_element (source.begin(), source.end()) - source.begin(), 100); // fed channel 0
}

// Every command is a parameter write that a host may send from its audio thread: a whole
// matching run, commands and blocks alike, allocates nothing (and so takes no lock that could
// allocate), and still ends with the curve the engine designs from the same two captures.
TEST_F (ToneMatchingBlock, AWholeRunAllocatesNothingAndGivesTheEnginesCurve)
{
    const auto source = testsupport::noise (kBatch, 13);
    const auto target = KnownEq() (source);
    const auto fresh = testsupport::noise (8192, 14);
    constexpr int kBlock = 512;
    testsupport::powerOnAndSettle (*block, 2);

    std::vector<float> left (kBlock), right (kBlock), outLeft (kBlock), outRight (kBlock), matched (fresh.size());
    float* in[2] = { left.data(), right.data() };
    float* out[2] = { outLeft.data(), outRight.data() };
    const auto run = [&] (const std::vector<float>& x, float* result) {
        for (size_t start = 0; start < x.size(); start += kBlock)
        {
            std::copy (x.begin() + long (start), x.begin() + long (start + kBlock), left.begin());
            std::copy (left.begin(), left.end(), right.begin());
            ProcessBlock b { 2, kBlock, in, out, in };
            block->process (b);
            if (result != nullptr)
                std::copy (outLeft.begin(), outLeft.end(), result + start);
        }
    };
    const auto set = [&] (float code) { block->setParameter (ToneMatching::kCommand, code); };
    const std::vector<float> fourBlocks (4 * kBlock, 0.0f);

    {
        testsupport::AllocationCounter allocations;
        set (0.0f);
        set (0.1f);
        run (source, nullptr);
        set (0.101f);
        set (0.2f);
        run (target, nullptr);
        set (0.201f);
        set (0.3f);
        set (0.4f); // while the design runs: it applies once the curve is complete
        run (fourBlocks, nullptr);
        for (int index = 1; index < ToneMatching::kNumParameters; ++index)
            block->setParameter (index, ToneMatching::kParameters[index].defaultValue);
        run (fresh, matched.data());
        EXPECT_EQ (allocations.count(), 0);
    }

    ToneMatchEngine reference;
    const auto capture = [&] (const std::vector<float>& x) {
        reference.startCapture();
        for (size_t start = 0; start < x.size(); start += kBlock)
            reference.feed (x.data() + start, kBlock);
    };
    capture (source);
    reference.snapshotSource();
    capture (target);
    reference.snapshotTarget();
    reference.computeCurve();
    std::vector<float> expected (ToneMatching::kCurveLength);
    reference.copyResults (expected.data());
    EXPECT_EQ (curve(), expected);

    // Matched from the first sample of the fresh signal on: the curve, with the bands at 0 dB.
    const auto expectedOutput = testsupport::firReference (fresh, [&] (size_t) -> const std::vector<float>& { return expected; });
    const double tolerance = 1e-4 * testsupport::firErrorScale (fresh, expected);
    for (size_t i = 0; i < fresh.size(); ++i)
        ASSERT_NEAR (matched[i], expectedOutput[i], tolerance) << i;
}

TEST_F (ToneMatchingBlock, ACopiedBlockCarriesTheCurveAndSoundsAlike)
{
    std::vector<float> halfDelayed (ToneMatching::kCurveLength, 0.0f);
    halfDelayed[3] = 0.5f;
    ASSERT_TRUE (block->loadData (0, halfDelayed.data(), ToneMatching::kCurveBytes));
    command (0.4f);

    ToneMatching copy;
    copy.copyStateFrom (*block);
    EXPECT_EQ (copy.getParameter (ToneMatching::kCommand), 0.4f);
    std::vector<float> taps (ToneMatching::kCurveLength);
    ASSERT_TRUE (copy.readLoadedData (0, taps.data(), ToneMatching::kCurveBytes));
    EXPECT_EQ (taps, halfDelayed);

    testsupport::powerOnAndSettle (*block, 2);
    testsupport::powerOnAndSettle (copy, 2);
    const auto x = testsupport::noise (3000, 15);
    const auto original = testsupport::processChannels (*block, { x, x }, 256);
    const auto copied = testsupport::processChannels (copy, { x, x }, 256);
    EXPECT_EQ (copied, original);
    EXPECT_NEAR (original[0][100], 0.5f * x[97], 1e-6f);
}

// The command sequence runs on a control thread while the audio thread processes (checked under
// the sanitizers, ThreadSanitizer included).
TEST_F (ToneMatchingBlock, CommandsWhileAudioRuns)
{
    testsupport::powerOnAndSettle (*block, 2);
    std::atomic<bool> done { false };
    std::atomic<int> blocks { 0 };
    std::atomic<bool> finite { true };
    std::thread audio ([&] {
        auto left = testsupport::noise (512, 11), right = testsupport::noise (512, 12);
        std::vector<float> outLeft (512), outRight (512);
        float* in[2] = { left.data(), right.data() };
        float* out[2] = { outLeft.data(), outRight.data() };
        while (! done.load())
        {
            ProcessBlock b { 2, 512, in, out, in };
            block->process (b);
            if (! testsupport::allFinite (outLeft) || ! testsupport::allFinite (outRight))
                finite = false;
            blocks.fetch_add (1);
        }
    });
    const auto waitBlocks = [&] (int count) {
        for (const int seen = blocks.load(); blocks.load() < seen + count;)
            std::this_thread::yield();
    };
    // Both captures hear the same sound, so every round ends matched with a near unit impulse.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        for (float code : { 0.0f, 0.1f, 0.101f, 0.2f, 0.201f, 0.3f, 0.4f })
        {
            block->setParameter (ToneMatching::kCommand, code);
            std::vector<float> data (ToneMatchEngine::kNumBins);
            block->readData (round % 3, data.data(), ToneMatching::kSpectrumBytes);
            waitBlocks (code == 0.1f || code == 0.2f ? 70 : 5); // a capture spans a batch
        }
        std::vector<float> taps (ToneMatching::kCurveLength);
        EXPECT_TRUE (block->readLoadedData (0, taps.data(), ToneMatching::kCurveBytes));
        EXPECT_NEAR (taps[0], 1.0f, 0.05f);
        EXPECT_GT (testsupport::energyShareOfFirst (taps, 16), 0.99);
        std::vector<float> ratio (ToneMatchEngine::kNumBins);
        EXPECT_TRUE (block->readData (ToneMatching::kRatioSpectrum, ratio.data(), ToneMatching::kSpectrumBytes));
        EXPECT_NEAR (ratio[100], -66.89f, 0.01f);
    }
    done = true;
    audio.join();
    EXPECT_TRUE (finite.load());
}
