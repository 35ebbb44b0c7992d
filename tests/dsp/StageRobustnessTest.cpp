// The designer stages and utility blocks against bad input, every rate and any block size: one
// table of blocks (each in the mode that exercises its state), a few checks run over all of them.

#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "framework/MultiChannelFx.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <random>
#include <vector>

using namespace DSPLib;

namespace
{
using Channels = std::vector<std::vector<float>>;

constexpr int kChannels = 2; // the engine's blocks
constexpr float kRates[] = { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f };

struct Stage
{
    const char* label;
    const char* id;
    /** Puts the block into the mode under test; the listed index is left alone by the walks. */
    void (*configure) (IFxCommon& fx);
    int modeIndex;
};

void nothing (IFxCommon&) {}

const Stage kStages[] = {
    { "tonestack_Bassman59", "zunt.tonestack", nothing, 0 },
    { "tonestack_AC30TB_with_peak", "zunt.tonestack", [] (IFxCommon& fx) { fx.setParameter (0, 0.003f); }, 0 },
    { "tonestack_EQ", "zunt.tonestack",
      [] (IFxCommon& fx) {
          fx.setParameter (0, 0.014f);
          for (int outer = 1; outer <= 6; ++outer)
              fx.setParameter (outer, outer % 2 == 1 ? 0.9f : 1.0f); // +9.6 dB at each band's top
      },
      0 },
    { "transformer_solid_state", "zunt.transformer", nothing, -1 },
    { "transformer_tube", "zunt.transformer", [] (IFxCommon& fx) { fx.setParameter (0, 0.0f); }, -1 },
    { "eq", "zunt.eq",
      [] (IFxCommon& fx) {
          fx.setParameter (0, 1.0f);
          for (int band = 0; band < 8; ++band)
          {
              fx.setParameter (2 + 4 * band, 6.0f);
              fx.setParameter (3 + 4 * band, 500.0f * float (band + 1));
              fx.setParameter (4 + 4 * band, 1.0f);
              fx.setParameter (5 + 4 * band, 1.0f);
          }
      },
      -1 },
    { "peaveyeq", "zunt.peaveyeq", [] (IFxCommon& fx) { fx.setParameter (7, 1.0f); }, -1 },
    { "humReduction", "zunt.humReduction", nothing, -1 },
    { "roomControl", "zunt.roomControl", [] (IFxCommon& fx) { fx.setParameter (0, 1.0f); }, -1 },
    { "roomControlDesktop", "zunt.roomControlDesktop", [] (IFxCommon& fx) { fx.setParameter (0, 1.0f); }, -1 },
    { "Noisegate", "Noisegate", nothing, -1 },
    { "zunt_noisegate", "zunt.noisegate", [] (IFxCommon& fx) { fx.setParameter (1, 1.0f); }, -1 },
    { "mixer", "LIVE.Mixer", [] (IFxCommon& fx) { fx.setParameter (2, 0.5f); }, -1 },
    { "splitter_signal", "LIVE.Splitter", [] (IFxCommon& fx) { fx.setParameter (1, 0.001f); }, 0 },
    { "splitter_frequency", "LIVE.Splitter", [] (IFxCommon& fx) { fx.setParameter (0, 0.001f); }, 0 },
    { "splitter_level", "LIVE.Splitter", [] (IFxCommon& fx) { fx.setParameter (0, 0.002f); }, 0 },
};

/** Failure messages name the stage. */
void PrintTo (const Stage& stage, std::ostream* os) { *os << stage.label; }

/** Flush-to-zero and denormals-are-zero for one scope, as the engine runs its blocks. */
class FlushToZeroScope
{
public:
    FlushToZeroScope() : saved (_mm_getcsr()) { _mm_setcsr (saved | 0x8040u); }
    ~FlushToZeroScope() { _mm_setcsr (saved); }

    FlushToZeroScope (const FlushToZeroScope&) = delete;
    FlushToZeroScope& operator= (const FlushToZeroScope&) = delete;

private:
    unsigned int saved;
};

/** Processes channels in consecutive blocks of the given sizes (cycled; 0 is a block too). */
Channels processInBlocks (IFxCommon& fx, Channels in, const std::vector<int>& sizes)
{
    const size_t length = in[0].size();
    Channels out (in.size(), std::vector<float> (length));
    size_t start = 0;
    for (size_t k = 0; start < length; k = (k + 1) % sizes.size())
    {
        const int n = int (std::min (size_t (sizes[k]), length - start));
        std::vector<float*> inPtr, outPtr;
        for (size_t c = 0; c < in.size(); ++c)
        {
            inPtr.push_back (in[c].data() + start);
            outPtr.push_back (out[c].data() + start);
        }
        ProcessBlock block { int32_t (in.size()), n, inPtr.data(), outPtr.data(), inPtr.data() };
        fx.process (block);
        start += size_t (n);
    }
    return out;
}

/** Two channels of a guitar-like signal, not alike. */
Channels music (float rate, double seconds)
{
    const int length = int (rate * seconds);
    return { testsupport::pluckedNote (110.0, rate, length, 0.5), testsupport::pluckedNote (164.8, rate, length, 0.4) };
}

int firstNonFiniteFrom (const Channels& s, size_t from)
{
    for (size_t i = s[0].size(); i-- > from;)
        for (const auto& channel : s)
            if (! std::isfinite (channel[i]))
                return int (i);
    return -1;
}

class StageRobustness : public ::testing::TestWithParam<Stage>
{
protected:
    /** The stage as the engine holds it: two channels, at a rate, configured and switched on. */
    std::unique_ptr<MultiChannelFx> make (float rate)
    {
        testsupport::SampleRateScope scope (rate);
        auto fx = std::make_unique<MultiChannelFx> (GetParam().id);
        fx->setNumChannels (kChannels);
        fx->setSampleRate (rate);
        GetParam().configure (*fx);
        testsupport::powerOnAndSettle (*fx, kChannels);
        return fx;
    }

    /** Every parameter but the mode at a value far out of range, which the entry holds to the
        row's bound: +1e30 on the even indexes and −1e30 on the odd ones, or the other way. */
    void pushToBounds (IFxCommon& fx, bool evenHigh)
    {
        for (int i = 0; i < fx.getNumParameters(); ++i)
            if (i != GetParam().modeIndex)
                fx.setParameter (i, (i % 2 == 0) == evenHigh ? 1e30f : -1e30f);
    }
};
} // namespace

TEST_P (StageRobustness, OneNonFiniteInputSampleIsForgottenWithinFiftyMilliseconds)
{
    for (float rate : { 8000.0f, 44100.0f, 192000.0f })
    {
        for (float bad : { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity() })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << bad);
            testsupport::SampleRateScope scope (rate);
            auto fx = make (rate);
            auto in = music (rate, 0.25);
            const size_t at = in[0].size() / 4 + 37; // inside a block
            in[0][at] = bad;
            const auto out = testsupport::processChannels (*fx, in, 256);
            const size_t fiftyMs = size_t (rate * 0.05);
            EXPECT_EQ (firstNonFiniteFrom (out, at + fiftyMs), -1);
            // And it sounds again, not just silence.
            EXPECT_GT (testsupport::rms (out[0].data() + at + fiftyMs, out[0].size() - at - fiftyMs), 1e-4);
        }
    }
}

TEST_P (StageRobustness, ResetReturnsToANewBlocksSound)
{
    // After reset nothing of the past is heard: the block sounds as one that only heard silence.
    testsupport::SampleRateScope scope (44100.0f);
    auto used = make (44100.0f);
    auto fresh = make (44100.0f);
    testsupport::processChannels (*used, music (44100.0f, 0.5), 256);
    used->reset();
    fresh->reset();
    const auto next = music (44100.0f, 0.3);
    const auto expected = testsupport::processChannels (*fresh, next, 256);
    const auto actual = testsupport::processChannels (*used, next, 256);
    for (size_t c = 0; c < expected.size(); ++c)
        for (size_t i = 0; i < expected[c].size(); ++i)
            ASSERT_NEAR (actual[c][i], expected[c][i], 1e-6) << "channel " << c << ", sample " << i;
}

TEST_P (StageRobustness, EveryRateAndEveryBoundGiveFiniteOutput)
{
    // Designs stay below Nyquist from 8 kHz up and no value a row admits breaks them.
    for (float rate : kRates)
    {
        for (bool evenHigh : { true, false })
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, " << (evenHigh ? "even indexes high" : "odd indexes high"));
            testsupport::SampleRateScope scope (rate);
            auto fx = make (rate);
            pushToBounds (*fx, evenHigh);
            const auto out = testsupport::processChannels (*fx, Channels (kChannels, testsupport::noise (int (rate / 4), 5, 0.5f)), 512);
            EXPECT_EQ (firstNonFiniteFrom (out, 0), -1);
        }
    }
}

TEST_P (StageRobustness, AnyBlockSizesGiveTheSameOutputOnceSettled)
{
    // Smoothers step on a grid counted across blocks, so random block sizes from 0 to 4096 give
    // the fixed-size result.
    testsupport::SampleRateScope scope (44100.0f);
    std::mt19937 generator (11);
    std::uniform_int_distribution<int> size (0, 4096);
    std::vector<int> randomSizes (64);
    for (int& n : randomSizes)
        n = size (generator);
    randomSizes[3] = 0;

    const auto in = music (44100.0f, 2.0);
    auto fixed = make (44100.0f);
    auto random = make (44100.0f);
    const auto expected = processInBlocks (*fixed, in, { 64 });
    const auto actual = processInBlocks (*random, in, randomSizes);
    const size_t settled = 44100;
    for (size_t c = 0; c < expected.size(); ++c)
        for (size_t i = settled; i < expected[c].size(); ++i)
            ASSERT_NEAR (actual[c][i], expected[c][i], 1e-5) << "channel " << c << ", sample " << i;
}

TEST_P (StageRobustness, SilenceAfterSoundNeverTurnsSubnormal)
{
    FlushToZeroScope flushToZero;
    testsupport::SampleRateScope scope (44100.0f);
    auto fx = make (44100.0f);
    testsupport::processChannels (*fx, music (44100.0f, 1.0), 512);
    const auto out = testsupport::processChannels (*fx, Channels (kChannels, std::vector<float> (441000)), 512);
    for (const auto& channel : out)
        for (size_t i = 0; i < channel.size(); ++i)
            ASSERT_NE (std::fpclassify (channel[i]), FP_SUBNORMAL) << "sample " << i;
}

INSTANTIATE_TEST_SUITE_P (Stages, StageRobustness, ::testing::ValuesIn (kStages),
                          [] (const testing::TestParamInfo<Stage>& info) { return std::string (info.param.label); });
