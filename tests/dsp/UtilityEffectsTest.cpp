/*
 * Renders test signals through the splitter, the mixer and the volume effect and compares the
 * result with expected samples, levels or arrival times. A test usually writes the parameters,
 * calls powerOnAndSettle with the channel count of the coming blocks, and then sends the signals
 * through processChannels, so that the output is steady from its first sample. Parameter texts are
 * checked apart from the audio, because text and decoding follow different rules. Tests that
 * change the sample rate hold a RateGuard, since setProcessSampleRate outlasts the effect being
 * tested.
 */
#include "FxHarness.h"
#include "TestSignals.h"

#include "effects/utility/FxVolume.h"
#include "effects/utility/fxMixer.h"
#include "effects/utility/fxSplitter.h"
#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace DSPLib;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;
using testsupport::tail;

namespace
{
using Channels = std::vector<std::vector<float>>;

// Puts the process rate back to 44100 Hz when the scope ends, also when a failed ASSERT leaves the
// test early. It restores this fixed rate rather than the one found on entry; the tests without a
// guard compute their signals for 44100 Hz.
struct RateGuard
{
    ~RateGuard() { setProcessSampleRate (44100.0f); }
};

/** Sets each value and checks its text, which is built from the stored value alone. */
void expectTexts (IFxCommon& fx, std::initializer_list<std::tuple<int, float, const wchar_t*>> rows)
{
    for (const auto& [index, value, text] : rows)
    {
        SCOPED_TRACE (testing::Message() << "index " << index << " value " << value);
        // The rows share one effect and run in order, so a later row sees the values left by the
        // earlier ones.
        fx.setParameter (index, value);
        EXPECT_EQ (fx.getParameterText (index), text);
    }
}

std::vector<float> zeros (int n) { return std::vector<float> (size_t (n), 0.0f); }

// Stops at the first sample out of tolerance, so a wrong buffer gives one failure instead of
// thousands. An ASSERT in a helper returns from the helper alone: the calling test goes on.
void expectClose (const std::vector<float>& actual, const std::vector<float>& expected, float tolerance)
{
    // The lengths must match before the loop, which indexes expected by the size of actual.
    ASSERT_EQ (actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR (actual[i], expected[i], tolerance) << "sample " << i;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// LIVE.Splitter

TEST (Splitter, TextsAndDecodingFollowDifferentBoundaries)
{
    fxSplitter fx;
    // Audio decoding counts modes and routings in thousandths (0, 0.001, 0.002), while the texts
    // divide the whole 0 to 1 range. So routing 0.002 reads LeftOut here although it plays on pair
    // B. The threshold text is -60 + 60 · value: 0.75 gives -15.0dB.
    expectTexts (fx, {
                         { fxSplitter::kMode, 0.0f, L"Signal" },
                         { fxSplitter::kMode, 0.001f, L"Signal" }, // decodes to frequency
                         { fxSplitter::kMode, 0.5f, L"Freq" },     // decodes to level
                         { fxSplitter::kMode, 0.7f, L"Level" },
                         { fxSplitter::kRouting, 0.002f, L"LeftOut" },
                         { fxSplitter::kRouting, 0.5f, L"LeftRightOut" },
                         { fxSplitter::kRouting, 0.9f, L"RightOut" },
                         { fxSplitter::kCrossover, 0.0f, L"100Hz" },
                         { fxSplitter::kCrossover, 1.0f, L"1.95KHz" },
                         { fxSplitter::kThreshold, 0.0f, L"-60.0dB" },
                         { fxSplitter::kThreshold, 0.75f, L"-15.0dB" },
                         { fxSplitter::kThreshold, 1.0f, L"0.0dB" },
                     });
    EXPECT_EQ (fx.getParameterText (9), L"0.0"); // beyond the table: the default text
}

TEST (Splitter, SignalModeRoutesEachInputToTheChosenPairs)
{
    // The two sides carry different noise, so swapped channels would fail the comparisons.
    const auto left = testsupport::noise (600, 1), right = testsupport::noise (600, 2);
    struct Case
    {
        float routing;
        bool toA, toB;
        const char* label;
    };
    for (const Case& c : { Case { 0.0f, true, false, "routing 0: pair A" }, Case { 0.001f, true, true, "routing 1: both" },
                           Case { 0.002f, false, true, "routing 2: pair B" }, Case { 0.5f, false, true, "the default 0.5 is routing 2" } })
    {
        // In place, the outputs overwrite the inputs. Routing 2 is the delicate case: pair A must
        // become silent, but its samples are still needed for pair B.
        for (bool inPlace : { false, true })
        {
            SCOPED_TRACE (testing::Message() << c.label << (inPlace ? ", in place" : ""));
            fxSplitter fx;
            fx.setParameter (fxSplitter::kRouting, c.routing);
            powerOnAndSettle (fx, 4);
            const auto out = processChannels (fx, { left, right, zeros (600), zeros (600) }, 128, inPlace);
            // Exact equality holds because signal mode copies or silences samples without scaling
            // them.
            EXPECT_EQ (out[0], c.toA ? left : zeros (600));
            EXPECT_EQ (out[1], c.toA ? right : zeros (600));
            EXPECT_EQ (out[2], c.toB ? left : zeros (600));
            EXPECT_EQ (out[3], c.toB ? right : zeros (600));
        }
    }
}

TEST (Splitter, FrequencyModeSplitsAtTheTaperedCrossover)
{
    // Both bands are second-order with Q 4: at the crossover each passes with gain 4, and a tone
    // far from it reaches only its own band.
    struct Case
    {
        float knob;
        double crossoverHz;
    };
    for (const Case& c : { Case { 0.0f, 100.0 }, Case { 1.0f, 1951.2 } })
    {
        SCOPED_TRACE (c.crossoverHz);
        fxSplitter fx;
        fx.setParameter (fxSplitter::kMode, 0.001f);
        fx.setParameter (fxSplitter::kCrossover, c.knob);
        powerOnAndSettle (fx, 4);
        // A tone of 0.1 at gain 4 must read 0.4 in all four channels. The measurement starts at
        // sample 22050, when the filters have long settled: at Q 4 and 100 Hz the ringing decays
        // with a time constant of Q / (pi · f), about 13 ms.
        const auto tone = testsupport::sine (c.crossoverHz, 44100.0, 44100, 0.1);
        const auto out = processChannels (fx, { tone, tone, zeros (44100), zeros (44100) }, 256);
        for (int channel = 0; channel < 4; ++channel)
            EXPECT_NEAR (testsupport::amplitudeAt (out[size_t (channel)], c.crossoverHz, 44100.0, 22050), 0.4, 0.01) << channel;
    }

    // The crossover keeps its default here, which puts the low band at 100 Hz, so 5 kHz lies far
    // inside the high band on pair A.
    fxSplitter fx;
    fx.setParameter (fxSplitter::kMode, 0.001f);
    powerOnAndSettle (fx, 4);
    const auto high = testsupport::sine (5000.0, 44100.0, 8820, 0.5);
    const auto out = processChannels (fx, { high, high, zeros (8820), zeros (8820) }, 256);
    EXPECT_NEAR (testsupport::rms (tail (out[0], 4410)), testsupport::rms (tail (high, 4410)), 0.01);
    // A second-order low-pass falls with the square of the frequency ratio: 5000 / 100 gives about
    // 1/2500. The tone's rms of 0.35 therefore leaves roughly 1.4e-4, well under the limit.
    EXPECT_LT (testsupport::rms (tail (out[2], 4410)), 1e-3);
}

TEST (Splitter, FrequencyModeStillSplitsAfterAPowerChange)
{
    fxSplitter fx;
    // The mode is written once, before the first power-on. The filters have to work again after
    // the power cycle without another parameter write.
    fx.setParameter (fxSplitter::kMode, 0.001f);
    powerOnAndSettle (fx, 4);
    fx.powerOn (false);
    // Two blocks of silence run while the effect is off, so the power-off is carried through in
    // processing before the effect is switched on again.
    processChannels (fx, Channels (4, zeros (2048)), 1024);
    powerOnAndSettle (fx, 4);

    const auto high = testsupport::sine (5000.0, 44100.0, 8820, 0.5);
    const auto out = processChannels (fx, { high, high, zeros (8820), zeros (8820) }, 256);
    EXPECT_LT (testsupport::rms (tail (out[2], 4410)), 1e-3); // the 100 Hz low band
    EXPECT_LT (testsupport::rms (tail (out[3], 4410)), 1e-3);
}

TEST (Splitter, LevelModeCrossFadesLoudToPairAAndQuietToPairB)
{
    fxSplitter fx;
    fx.setParameter (fxSplitter::kMode, 0.002f);
    fx.setParameter (fxSplitter::kThreshold, 0.5f); // -30 dB
    powerOnAndSettle (fx, 4);

    // Loud: after at most half a second everything is on pair A.
    const auto loud = testsupport::sine (220.0, 44100.0, 26460, 0.5);
    auto out = processChannels (fx, { loud, loud, zeros (26460), zeros (26460) }, 512);
    // A full cross-fade takes 22050 samples; the other 1000 leave time for the envelope to rise
    // above the threshold.
    const size_t settled = 22050 + 1000;
    expectClose (tail (out[0], settled), tail (loud, settled), 1e-4f);
    EXPECT_LT (testsupport::peak (tail (out[2], settled)), 1e-4);

    // Quiet (-46 dB): once the envelope has fallen below the threshold the signal crosses back to
    // pair B, 1/22050 of the way per sample. The cross-fade position is pair B over the input.
    const int quietLength = 66150;
    const auto quiet = testsupport::sine (220.0, 44100.0, quietLength, 0.005);
    // The same effect goes on from the loud passage, so the fade starts with everything on pair A.
    out = processChannels (fx, { quiet, quiet, zeros (quietLength), zeros (quietLength) }, 512);
    // Finds the first sample at which pair B's share exceeds the given position, or -1 if none
    // does. Samples near the zero crossings are skipped, because dividing by a tiny input gives no
    // usable share.
    const auto firstAbove = [&] (double position) {
        for (size_t i = 0; i < quiet.size(); ++i)
            if (std::fabs (quiet[i]) > 0.002f && out[2][i] / quiet[i] > position)
                return int (i);
        return -1;
    };
    const int quarter = firstAbove (0.25), threeQuarters = firstAbove (0.75);
    ASSERT_GT (quarter, 0);
    // Taking the difference removes the unknown moment at which the envelope crosses the
    // threshold. From 0.25 to 0.75 is half of 22050 steps, 11025. Each reading can come about 26
    // samples late, the stretch skipped around a zero crossing of the 220 Hz sine, which the
    // tolerance of 60 covers.
    EXPECT_NEAR (threeQuarters - quarter, 11025, 60);
    expectClose (tail (out[2], 56000), tail (quiet, 56000), 1e-6f);
    EXPECT_LT (testsupport::peak (tail (out[0], 56000)), 1e-6);
}

TEST (Splitter, TwoChannelBlockFeedsOnlyPairA)
{
    // The engine's blocks carry two channels: pair B does not exist there and is never touched.
    const auto left = testsupport::noise (1000, 3), right = testsupport::noise (1000, 4);
    struct Case
    {
        float mode, routing;
        const char* label;
    };
    for (const Case& c : { Case { 0.0f, 0.001f, "signal, both" }, Case { 0.0f, 0.002f, "signal, pair B" },
                           Case { 0.001f, 0.0f, "frequency" }, Case { 0.002f, 0.0f, "level" } })
    {
        SCOPED_TRACE (c.label);
        // Both effects get the same settings and input and differ just in the number of channels,
        // so the four-channel output serves as the reference for pair A.
        fxSplitter twoChannels, fourChannels;
        for (fxSplitter* fx : { &twoChannels, &fourChannels })
        {
            fx->setParameter (fxSplitter::kMode, c.mode);
            fx->setParameter (fxSplitter::kRouting, c.routing);
        }
        powerOnAndSettle (twoChannels, 2);
        powerOnAndSettle (fourChannels, 4);
        const auto two = processChannels (twoChannels, { left, right }, 100);
        const auto four = processChannels (fourChannels, { left, right, zeros (1000), zeros (1000) }, 100);
        // For the pair B routing this means silence: without a pair B the signal must not fall
        // back to pair A.
        EXPECT_EQ (two[0], four[0]);
        EXPECT_EQ (two[1], four[1]);

        // A one-channel block: its left channel as from a block with the same signal on both sides.
        fxSplitter mono, reference;
        for (fxSplitter* fx : { &mono, &reference })
        {
            fx->setParameter (fxSplitter::kMode, c.mode);
            fx->setParameter (fxSplitter::kRouting, c.routing);
        }
        powerOnAndSettle (mono, 1);
        powerOnAndSettle (reference, 4);
        // The reference hears left on both sides, unlike the mixer's mono case further down, where
        // the absent right input counts as silence.
        EXPECT_EQ (processChannels (mono, { left }, 100)[0],
                   processChannels (reference, { left, left, zeros (1000), zeros (1000) }, 100)[0]);
    }
}

// ---------------------------------------------------------------------------------------------
// LIVE.Mixer

namespace
{
// Overall gain as a ratio of rms values. The input must not be silent, or the division has no
// meaning.
double gainOf (const std::vector<float>& out, const std::vector<float>& in) { return testsupport::rms (out) / testsupport::rms (in); }
} // namespace

TEST (Mixer, Texts)
{
    fxMixer fx;
    // Pan text is the distance from 0.5 times 100, truncated, so 0.505 still reads 0 and 0.75
    // reads 25R. Level 0 reads -inf, although the audio is then merely 100.1 dB down. The delay
    // text is 3 ms times the value.
    expectTexts (fx, {
                         { fxMixer::kLevelA, 0.0f, L"-inf" },
                         { fxMixer::kLevelA, 1.0f, L"+6.0dB" },
                         { fxMixer::kLevelA, 0.76f, L"-6.0dB" },
                         { fxMixer::kLevelB, 0.3f, L"-48dB" },
                         { fxMixer::kPanA, 0.505f, L"0" },
                         { fxMixer::kPanA, 0.5f, L"0" },
                         // (0.5 - 0.3) · 100 is 19.99998 in single precision, truncated to 19.
                         { fxMixer::kPanA, 0.3f, L"19L" },
                         { fxMixer::kPanB, 0.75f, L"25R" },
                         { fxMixer::kPanB, 0.0f, L"50L" },
                         { fxMixer::kPanB, 1.0f, L"50R" },
                         { fxMixer::kDelayA, 0.0f, L"0.0ms" },
                         { fxMixer::kDelayB, 1.0f, L"3.0ms" },
                     });
}

TEST (Mixer, CentredPairsAreSummedToMonoOnBothChannels)
{
    const int n = 4000;
    // Four different noises, so a wrong weight on any one input shows in the sum.
    const Channels in { testsupport::noise (n, 1), testsupport::noise (n, 2), testsupport::noise (n, 3), testsupport::noise (n, 4) };
    fxMixer fx;
    fx.setParameter (fxMixer::kLevelB, 1.0f);
    powerOnAndSettle (fx, 4);
    const auto out = processChannels (fx, in, 256);

    const float gainA = float (std::pow (10.0, -6.0326 / 20.0)); // the default 0.76
    const float gainB = float (std::pow (10.0, 5.9953 / 20.0));
    auto expected = zeros (n);
    // The factor 0.5 is the centre pan, not an average of the two inputs: panned hard to one side,
    // a pair reaches that side with its full level gain.
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = 0.5f * gainA * (in[0][i] + in[1][i]) + 0.5f * gainB * (in[2][i] + in[3][i]);
    expectClose (out[0], expected, 2e-3f);
    // Exact equality, because at centre both sides are scaled by the same 0.5.
    EXPECT_EQ (out[0], out[1]);
    EXPECT_EQ (out[2], zeros (n)); // a mixer has one stereo output
}

TEST (Mixer, LevelRunsFromMinus100ToPlus6Decibels)
{
    struct Case
    {
        float knob;
        double expectedDb;
    };
    const auto left = testsupport::noise (4000, 5);
    for (const Case& c : { Case { 0.0f, -100.1 }, Case { 1.0f, 5.9953 }, Case { 0.76f, -6.03 } })
    {
        SCOPED_TRACE (c.knob);
        fxMixer fx;
        fx.setParameter (fxMixer::kLevelA, c.knob);
        // Hard left sends the whole pair to channel 0, so the measured gain is that of the level
        // knob alone and channel 1 must be exactly zero.
        fx.setParameter (fxMixer::kPanA, 0.0f);
        powerOnAndSettle (fx, 4);
        const auto out = processChannels (fx, { left, zeros (4000), zeros (4000), zeros (4000) }, 256);
        EXPECT_NEAR (testsupport::toDb (gainOf (out[0], left)), c.expectedDb, 0.01);
        EXPECT_EQ (out[1], zeros (4000));
    }
}

TEST (Mixer, PanIsLinearAndDelayIsUpToThreeMilliseconds)
{
    RateGuard guard;
    struct Case
    {
        float rate, pan, delay;
        int arrival;
    };
    for (const Case& c : { Case { 44100.0f, 0.75f, 0.0f, 0 }, Case { 44100.0f, 0.2f, 1.0f, 132 },
                           Case { 48000.0f, 0.5f, 1.0f, 144 }, Case { 96000.0f, 1.0f, 1.0f, 288 },
                           Case { 48000.0f, 0.0f, 0.5f, 72 } })
    {
        SCOPED_TRACE (testing::Message() << c.rate << " Hz, pan " << c.pan << ", delay " << c.delay);
        // The rate is set before the effect is created; DelayFollowsARateChange covers an effect
        // that already exists.
        setProcessSampleRate (c.rate);
        fxMixer fx;
        fx.setParameter (fxMixer::kLevelA, 1.0f);
        fx.setParameter (fxMixer::kPanA, c.pan);
        fx.setParameter (fxMixer::kDelayA, c.delay);
        powerOnAndSettle (fx, 4);
        const auto out = processChannels (fx, { testsupport::impulse (600, 10), zeros (600), zeros (600), zeros (600) }, 64);
        const float gain = float (std::pow (10.0, 5.9953 / 20.0));
        auto expectedLeft = zeros (600), expectedRight = zeros (600);
        // Example: at 44100 Hz, 3 ms is 132.3 samples, truncated to 132, so the impulse at 10
        // arrives at 142. With pan 0.2 and level gain 1.994 it reads 1.595 on the left and 0.399
        // on the right. The neighbouring samples must stay zero, so the delay is not interpolated.
        expectedLeft[size_t (10 + c.arrival)] = gain * (1.0f - c.pan);
        expectedRight[size_t (10 + c.arrival)] = gain * c.pan;
        expectClose (out[0], expectedLeft, 1e-4f);
        expectClose (out[1], expectedRight, 1e-4f);
    }
}

TEST (Mixer, DelayFollowsARateChange)
{
    RateGuard guard;
    fxMixer fx;
    fx.setParameter (fxMixer::kDelayB, 1.0f);
    fx.setParameter (fxMixer::kPanB, 0.0f);
    // The new rate reaches an existing effect through these two calls, before power-on. At 96000
    // Hz, 3 ms is 288 samples.
    fx.setSampleRate (96000.0f);
    fx.updateSampleRate();
    powerOnAndSettle (fx, 4);
    const auto out = processChannels (fx, { zeros (400), zeros (400), testsupport::impulse (400), zeros (400) }, 400);
    EXPECT_EQ (std::find_if (out[0].begin(), out[0].end(), [] (float v) { return v != 0.0f; }) - out[0].begin(), 288);
}

TEST (Mixer, MissingInputChannelsAreSilence)
{
    // Engine blocks carry pair A only; a mono block carries its left channel only.
    const auto left = testsupport::noise (1000, 6), right = testsupport::noise (1000, 7);
    fxMixer two, four, mono, monoReference;
    // An off-centre pan gives left and right different gains, so a mix-up of the outputs would be
    // noticed.
    for (fxMixer* fx : { &two, &four, &mono, &monoReference })
        fx->setParameter (fxMixer::kPanA, 0.3f);
    powerOnAndSettle (two, 2);
    powerOnAndSettle (four, 4);
    powerOnAndSettle (mono, 1);
    powerOnAndSettle (monoReference, 4);

    const auto fromTwo = processChannels (two, { left, right }, 100);
    const auto fromFour = processChannels (four, { left, right, zeros (1000), zeros (1000) }, 100);
    EXPECT_EQ (fromTwo[0], fromFour[0]);
    EXPECT_EQ (fromTwo[1], fromFour[1]);

    const auto fromMono = processChannels (mono, { left }, 100);
    // Here the missing right input is plain silence. Channel 0 alone is compared, since a mono
    // block has no other output.
    EXPECT_EQ (fromMono[0], processChannels (monoReference, { left, zeros (1000), zeros (1000), zeros (1000) }, 100)[0]);
}

TEST (Mixer, OutOfRangeDelayStaysInsideTheLines)
{
    fxMixer fx;
    fx.setParameter (fxMixer::kDelayA, -2.0f);
    fx.setParameter (fxMixer::kDelayB, 5000.0f);
    powerOnAndSettle (fx, 4);
    // 20000 samples are about 150 times the longest delay of 132 samples at 44100 Hz, so the read
    // and write positions go round many times.
    const auto out = processChannels (fx, Channels (4, testsupport::noise (20000, 8)), 512);
    EXPECT_TRUE (testsupport::allFinite (out[0]) && testsupport::allFinite (out[1]));
}

TEST (Mixer, DelayArrivesOnItsSampleAtEveryRateAndRefusesNaN)
{
    // 0 .. 3 ms in whole samples, truncated, at every rate from 8 kHz up; a NaN write changes
    // nothing and far-out values are held to 0 and 3 ms.
    RateGuard guard;
    struct Case
    {
        float knob;
        double ms;
    };
    // 0.999 tells truncation from rounding: at 48000 Hz, 2.997 ms is 143.856 samples and must
    // arrive after 143, not 144.
    const Case cases[] = { { 0.0f, 0.0 }, { 1e-7f, 0.0 }, { 0.25f, 0.75 }, { 0.999f, 2.997 }, { 1.0f, 3.0 },
                           { 1e30f, 3.0 }, { -1.0f, 0.0 } };
    for (float rate : { 8000.0f, 11025.0f, 22050.0f, 32000.0f, 44100.0f, 48000.0f, 88200.0f, 96000.0f, 176400.0f, 192000.0f })
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE (testing::Message() << rate << " Hz, delay knob " << c.knob);
            setProcessSampleRate (rate);
            fxMixer fx;
            fx.setParameter (fxMixer::kDelayA, c.knob);
            // Written after the valid value, so an effect that accepted the NaN would lose the
            // delay under test.
            fx.setParameter (fxMixer::kDelayA, std::numeric_limits<float>::quiet_NaN());
            fx.setParameter (fxMixer::kPanA, 0.0f);
            powerOnAndSettle (fx, 4);
            // Long enough for the largest case: 3 ms at 192000 Hz is 576 samples, so the impulse
            // arrives at 586.
            const int length = 1200;
            const auto out = processChannels (fx, { testsupport::impulse (length, 10), zeros (length), zeros (length), zeros (length) }, 97);
            const auto arrival = std::find_if (out[0].begin(), out[0].end(), [] (float v) { return v != 0.0f; }) - out[0].begin();
            // The small addend keeps a product that should be whole from being floored one sample
            // too low by rounding.
            EXPECT_EQ (arrival, 10 + long (std::floor (c.ms * double (rate) / 1000.0 + 1e-9)));
            EXPECT_TRUE (testsupport::allFinite (out[0]));
        }
    }
}

// ---------------------------------------------------------------------------------------------
// LIVE.Volume

TEST (Volume, FollowsTheTaperedTargetByOneThousandthPerSample)
{
    FxVolume fx;
    EXPECT_EQ (fx.getParameterText (0), L"10.0");
    fx.setParameter (0, 0.5f);
    EXPECT_EQ (fx.getParameterText (0), L"5.0");
    fx.setParameter (0, 1.0f);
    powerOnAndSettle (fx, 1);

    // From the settled gain near 1 towards 0: current gain · 0.999 per sample.
    const auto ones = testsupport::constant (20000, 1.0f);
    // An input of 1 makes the output equal to the current gain. At knob 1 the taper polynomial,
    // written out as defaultTaper in WahPedalsTest.cpp, sums to 0.99881 rather than 1.
    const float start = processChannels (fx, { testsupport::constant (1, 1.0f) }, 1)[0][0];
    EXPECT_NEAR (start, 0.99881f, 1e-3f);
    fx.setParameter (0, 0.0f);
    const auto down = processChannels (fx, { ones }, 512)[0];
    // The first sample already includes one step, so index n - 1 holds n steps: after 1000 samples
    // about 37 % of the start is left.
    for (int n : { 1, 100, 1000, 5000 })
        EXPECT_NEAR (down[size_t (n - 1)], start * std::pow (0.999, n), 1e-5) << n;
    // 0.999 to the power 20000 is about 2e-9.
    EXPECT_LT (down.back(), 3e-9f);

    // Up to the default taper at 0.5. Stored as float, the gain stops where a thousandth of the
    // remaining distance drops below half a float step: within 1.5e-5 of the target.
    fx.setParameter (0, 0.5f);
    const auto up = processChannels (fx, { ones }, 512)[0];
    // The expected value is the same polynomial at 0.5: 0.18812 + 0.07867 + 0.02042 + 0.00903 =
    // 0.29624.
    EXPECT_NEAR (up.back(), 0.29624217f, 2e-5f);
}
