// The phasers and vibes on the allpass sweep and the flangers and single-line choruses on the swept
// delay: the 44.1 kHz rescaling, the LFO's whole periods, the feedback's peaks and dips, the sweep
// shapes, the texts, the delay ranges, the comb of a still flanger, the channels' sweeps, and the
// results that must not depend on block sizes.

#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"
#include "TraceSinkCapture.h"

#include "effects/modulation/AllpassSweep.h"
#include "effects/modulation/FxChorusCloner.h"
#include "effects/modulation/FxMicroVibe.h"
#include "effects/modulation/FxPhaserPro.h"
#include "effects/modulation/SweptAllpassFx.h"
#include "effects/modulation/SweptDelayFx.h"
#include "effects/modulation/fxMoogMF103Phaser.h"

#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
std::unique_ptr<IFxCommon> makeEffect (const std::string& id, float rate = 44100.0f, int channels = 2)
{
    return testsupport::makeSettledAtOwnRate (id, rate, channels);
}

template <typename T>
T& as (IFxCommon& fx)
{
    auto* typed = dynamic_cast<T*> (&fx);
    EXPECT_NE (typed, nullptr);
    return *typed;
}

const std::vector<std::string> kPhaserIds { "LIVE.PhaserPro", "LIVE.OrangePhaser", "LIVE.MutronPhaserII", "Phaser",
                                            "LIVE.MoogMF103Phaser", "MiniVibe", "LIVE.MicroVibe" };
const std::vector<std::string> kDelayIds { "Flanger", "LIVE.Flanger", "LIVE.FlangerPro", "LIVE.EVH117",
                                           "ChorusAnalog", "ChorusBrenn", "Cloner", "Vibrato01" };

/** Runs silence one sample at a time until channel 0's LFO period starts again. */
void runToPeriodStart (IFxCommon& fx, SweptDelayFx& typed, int channels)
{
    for (int i = 0; i < 2000000 && typed.getPhase (0) != 0; ++i)
        testsupport::processChannels (fx, std::vector<std::vector<float>> (size_t (channels), std::vector<float> (1)), 1);
}

/** The smallest and largest delay channel 0 takes over `samples` samples. */
std::pair<float, float> delayRange (IFxCommon& fx, SweptDelayFx& typed, int samples)
{
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < samples; ++i)
    {
        testsupport::processMono (fx, std::vector<float> (1), 1);
        lowest = std::min (lowest, typed.getDelay (0));
        highest = std::max (highest, typed.getDelay (0));
    }
    return { lowest, highest };
}
} // namespace

TEST (AllpassSweep, CoefficientsAreRescaledFrom44100ExceptWhereTheModelKeepsThem)
{
    struct RescaleCase
    {
        const char* id;
        float rate;
        float e;
        float expected;
    };
    // "Phaser" and "MiniVibe" use their 44.1 kHz coefficients at every rate.
    const RescaleCase cases[] {
        { "LIVE.MutronPhaserII", 44100.0f, -1.0f, -0.6f },    { "LIVE.MutronPhaserII", 48000.0f, -1.0f, -0.6264f },
        { "LIVE.MutronPhaserII", 96000.0f, -1.0f, -0.7940f }, { "LIVE.MutronPhaserII", 32000.0f, -1.0f, -0.4875f },
        { "Phaser", 48000.0f, 1.0f, -0.95f }, { "Phaser", 96000.0f, -1.0f, -0.6f },
        { "LIVE.OrangePhaser", 48000.0f, -1.0f, -0.6264f },   { "LIVE.PhaserPro", 96000.0f, -1.0f, -0.7940f },
        { "MiniVibe", 96000.0f, -1.0f, -0.6f },               { "LIVE.MoogMF103Phaser", 96000.0f, -1.0f, -0.7466f },
        { "LIVE.MoogMF103Phaser", 48000.0f, -1.0f, -0.5502f },
    };
    for (const RescaleCase& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " at " + std::to_string (c.rate));
        auto fx = makeEffect (c.id, c.rate, 1);
        auto& sweep = as<SweptAllpassFx> (*fx).getSweep();
        AllpassSweep wide = sweep;
        wide.span = -0.35f; // so that e = +1 reads -0.95
        EXPECT_NEAR ((c.e < 0.0f ? sweep : wide).coefficientFor (c.e, c.rate), c.expected, 1e-4);
    }
    AllpassSweep rescaled;
    rescaled.offset = -0.6f;
    rescaled.span = -0.35f;
    EXPECT_NEAR (rescaled.coefficientFor (1.0f, 48000.0f), -0.9540f, 1e-4);
}

TEST (AllpassSweep, LfoRestartsAfterWholePeriodsAndTheStereoChannelsSweepInStep)
{
    // 1.57 Hz at 44.1 kHz: the smallest K with K·1.57 ≥ 44100 is 28090.
    auto fx = makeEffect ("LIVE.OrangePhaser");
    auto& phaser = as<SweptAllpassFx> (*fx);
    fx->reset();
    // Line the counters up at a period start first.
    while (phaser.getPhase (0) != 0)
        testsupport::processStereo (*fx, { 0.0f }, { 0.0f }, 1);
    testsupport::processStereo (*fx, std::vector<float> (28089), std::vector<float> (28089), 512);
    EXPECT_EQ (phaser.getPhase (0), 28089);
    EXPECT_EQ (phaser.getPhase (1), 28089);
    testsupport::processStereo (*fx, { 0.0f }, { 0.0f }, 1);
    EXPECT_EQ (phaser.getPhase (0), 0);
    testsupport::processMono (*fx, std::vector<float> (100), 100);
    EXPECT_EQ (phaser.getPhase (0), 100);
    EXPECT_EQ (phaser.getPhase (1), 0) << "a one-channel block leaves channel 1's counter";
}

TEST (AllpassSweep, FeedbackMakesPeaksAndDipsOfItsTwoBounds)
{
    // A still coefficient and feedback 0.61: the four-stage allpass has phase 0 at DC and runs
    // through -pi below Nyquist, so the measured gains span 1/(1 + 0.61) to 1/(1 - 0.61).
    AllpassSweep sweep;
    sweep.span = 0.0f;
    sweep.offset = -0.6f;
    sweep.feedback = 0.61f;
    sweep.rescaleFrom44100 = false;
    double highest = 0.0, lowest = 1e9;
    for (double step = 20.0; step < 20000.0; step *= 1.02)
    {
        const double f = 4.0 * std::round (step / 4.0); // whole periods in the 11025 samples measured
        AllpassSweep::Channel channel;
        const auto in = testsupport::sine (f, 44100.0, 22050, 0.1);
        std::vector<float> out (in.size());
        sweep.run (channel, in.data(), out.data(), int32_t (in.size()), 4, 44100.0f,
                   [] (float x, float fedBack, int32_t) { return x + fedBack; });
        const double gain = testsupport::amplitudeAt (out, f, 44100.0, 11025) / 0.1;
        highest = std::max (highest, gain);
        lowest = std::min (lowest, gain);
    }
    EXPECT_NEAR (highest, 1.0 / (1.0 - 0.61), 0.02);
    EXPECT_NEAR (lowest, 1.0 / (1.0 + 0.61), 0.01);
}

TEST (AllpassSweep, PhaserProShapesReadTheirBandsAndTheStepsHaveSevenLevels)
{
    struct ShapeCase
    {
        float value;
        const wchar_t* text;
    };
    auto fx = makeEffect ("LIVE.PhaserPro");
    for (const ShapeCase& c : { ShapeCase { 0.39f, L"NORM" }, ShapeCase { 0.4f, L"RISE" }, ShapeCase { 0.5f, L"FALL" },
                                ShapeCase { 0.6f, L"STEP" } })
    {
        fx->setParameter (FxPhaserPro::kShape, c.value);
        EXPECT_EQ (fx->getParameterText (FxPhaserPro::kShape), c.text) << c.value;
    }
    // The stepped triangle at 1 Hz and 6000 Hz: h = 3000; +1 at the period start, -1 at its
    // middle, each inner level h/6 = 500 samples per half period.
    AllpassSweep sweep;
    sweep.rate = 1.0f;
    sweep.shape = AllpassSweep::Shape::steppedTriangle;
    AllpassSweep::Channel channel;
    std::vector<float> levels;
    for (int k = 0; k < 6000; ++k)
    {
        levels.push_back (sweep.lfoAt (channel, 6000.0f));
        channel.counter.advance (sweep.rate, 6000.0f);
    }
    EXPECT_EQ (levels[0], 1.0f);
    EXPECT_EQ (levels[3000], -1.0f);
    // (a boundary sample that lands on a half rounds away from zero, to the outer level)
    EXPECT_NEAR (std::count (levels.begin(), levels.begin() + 3000, 2.0f / 3.0f), 500, 1);
    EXPECT_NEAR (std::count (levels.begin(), levels.begin() + 3000, 0.0f), 500, 1);
    EXPECT_NEAR (std::count (levels.begin(), levels.begin() + 3000, 1.0f), 250, 1);
    EXPECT_EQ (std::count_if (levels.begin(), levels.end(), [] (float e) { return std::fabs (e * 3.0f - std::round (e * 3.0f)) > 1e-6f; }), 0)
        << "seven levels only";
}

TEST (AllpassSweep, SixAndTwelveStagePhaserTextsAndItsStageSwitchAtOneHalf)
{
    auto fx = makeEffect ("LIVE.MoogMF103Phaser", 44100.0f, 1);
    struct TextCase
    {
        float range;
        float rate;
        const wchar_t* text;
    };
    for (const TextCase& c : { TextCase { 1.0f, 1.0f, L"250Hz" }, TextCase { 0.0f, 0.0f, L"0.01Hz" },
                               TextCase { 1.0f, 0.0f, L"1.00Hz" }, TextCase { 0.0f, 0.6f, L"0.99Hz" } })
    {
        fx->setParameter (fxMoogMF103Phaser::kRange, c.range);
        fx->setParameter (fxMoogMF103Phaser::kRate, c.rate);
        EXPECT_EQ (fx->getParameterText (fxMoogMF103Phaser::kRate), c.text);
    }
    // At exactly 0.5 the text reads "12-Stage" while six stages run.
    const auto in = testsupport::noise (4000, 5, 0.3f);
    std::vector<std::vector<float>> outs;
    for (float stages : { 0.0f, 0.5f, 1.0f })
    {
        auto phaser = makeEffect ("LIVE.MoogMF103Phaser", 44100.0f, 1);
        phaser->setParameter (fxMoogMF103Phaser::kStages, stages);
        outs.push_back (testsupport::processMono (*phaser, in, 256));
        if (stages == 0.5f)
        {
            EXPECT_EQ (phaser->getParameterText (fxMoogMF103Phaser::kStages), L"12-Stage");
        }
    }
    EXPECT_EQ (outs[1], outs[0]);
    EXPECT_NE (outs[2], outs[0]);
}

TEST (AllpassSweep, DriveStageSaturatesLoudInputsAndPassesQuietOnesLinearly)
{
    // Past the curve's flat ends (-1.129 and +0.574) a louder input changes nothing; far below
    // them the stage is linear (gain -1.3 after the drive).
    const auto levelOf = [] (double amplitude) {
        auto fx = makeEffect ("LIVE.MoogMF103Phaser", 44100.0f, 1);
        fx->setParameter (fxMoogMF103Phaser::kDrive, 1.0f);
        const auto out = testsupport::processMono (*fx, testsupport::sine (200.0, 44100.0, 44100, amplitude), 512);
        EXPECT_TRUE (testsupport::allFinite (out));
        return testsupport::rms (out.data() + 22050, 22050);
    };
    EXPECT_NEAR (levelOf (40.0) / levelOf (20.0), 1.0, 0.01);
    EXPECT_NEAR (levelOf (0.002) / levelOf (0.001), 2.0, 0.01);
}

TEST (AllpassSweep, MiniVibeIsThePlainSweepUntilItsFirstRateChange)
{
    // 0.3 runs the sweep at 3.9·t(0.3) + 0.1 = 0.6724 Hz.
    FxMicroVibe fresh;
    EXPECT_NEAR (fresh.getSweep().rate, 0.6724f, 1e-4);
    fresh.powerOn (true);
    testsupport::processMono (fresh, std::vector<float> (2048), 1024);
    // The same sweep from the same counter, on silent stages: no voicing EQ follows it yet.
    AllpassSweep reference = fresh.getSweep();
    AllpassSweep::Channel channel;
    for (int32_t k = 0; k < fresh.getPhase (0); ++k)
        channel.counter.advance (reference.rate, 44100.0f);
    const auto in = testsupport::noise (3000, 7, 0.3f);
    std::vector<float> expected (in.size());
    reference.run (channel, in.data(), expected.data(), int32_t (in.size()), 4, 44100.0f,
                   [] (float x, float fedBack, int32_t) { return x + fedBack; });
    const auto out = testsupport::processMono (fresh, in, 512);
    EXPECT_EQ (out, expected);
    fresh.setSampleRate (44100.0f);
    fresh.updateSampleRate();
    EXPECT_NE (testsupport::processMono (fresh, in, 512), out) << "the EQ is designed now";
}

TEST (SweptDelay, StillFlangerIsACombWithPeaks476HzApart)
{
    // Depth 0: the read sits at the 2.1 ms centre (92.61 samples) with feedback 0.6 and mix 0.6:
    // H = 1 + 0.6·D / (1 − 0.6·D), D = e^(−jωd): 2.5 where D = 1 (every 476.19 Hz) and 0.625
    // half way between. (Higher up, the linear interpolation's own lag moves the teeth.)
    auto fx = makeEffect ("Flanger", 44100.0f, 1);
    fx->setParameter (2, 0.0f);
    testsupport::processMono (*fx, std::vector<float> (60000), 512); // the depth glides to 0, the mix to 0.6
    const double spacing = 1.0 / 0.0021;
    for (int k = 1; k <= 2; ++k)
    {
        for (bool peak : { true, false })
        {
            const double f = spacing * (k + (peak ? 0.0 : 0.5));
            SCOPED_TRACE (f);
            const auto out = testsupport::processMono (*fx, testsupport::sine (f, 44100.0, 22050, 0.1), 512);
            const double gain = testsupport::amplitudeAt (out, f, 44100.0, 11025) / 0.1;
            EXPECT_NEAR (testsupport::toDb (gain), testsupport::toDb (peak ? 2.5 : 0.625), 0.3);
        }
    }
}

TEST (SweptDelay, FlangerChannelsStartAPeriodAtCentrePlusAndMinusDepth)
{
    auto fx = makeEffect ("Flanger");
    auto& flanger = as<SweptDelayFx> (*fx);
    testsupport::processStereo (*fx, std::vector<float> (60000), std::vector<float> (60000), 512); // the depth lands
    runToPeriodStart (*fx, flanger, 2);
    testsupport::processStereo (*fx, { 0.0f }, { 0.0f }, 1);
    // The depth's glide rests where a 0.05 % step no longer moves the float: 0.004 short.
    const float centre = 44100.0f * 0.0021f, depth = 44100.0f * 0.002f * 0.6f;
    EXPECT_NEAR (flanger.getDelay (0), centre + depth, 5e-3);
    EXPECT_NEAR (flanger.getDelay (1), centre - depth, 5e-3);
    EXPECT_NEAR (flanger.getDelay (0) + flanger.getDelay (1), 2.0f * centre, 1e-4) << "mirrored";
}

TEST (SweptDelay, DelayRangesOfTheProFlangerAndTheAnalogChorus)
{
    struct RangeCase
    {
        const char* id;
        std::vector<std::pair<int32_t, float>> settings;
        float lowest;
        float highest;
    };
    const RangeCase cases[] {
        { "LIVE.FlangerPro", { { 2, 0.0f }, { 1, 1.0f } }, 0.0f, 8.82f }, // manual 0: centre 4.41, depth 1
        { "ChorusAnalog", { { 2, 1.0f } }, 4.41f, 180.81f },             // 2.1 ms ± 2 ms
    };
    for (const RangeCase& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto fx = makeEffect (c.id, 44100.0f, 1);
        for (const auto& [index, value] : c.settings)
            fx->setParameter (index, value);
        testsupport::processMono (*fx, std::vector<float> (60000), 512);
        const auto [lowest, highest] = delayRange (*fx, as<SweptDelayFx> (*fx), 50000);
        EXPECT_NEAR (lowest, c.lowest, 0.01);
        EXPECT_NEAR (highest, c.highest, 0.01);
    }
}

TEST (SweptDelay, VibratoAtLevelZeroPassesTheInput)
{
    auto fx = makeEffect ("Vibrato01", 44100.0f, 1);
    fx->setParameter (2, 0.0f);
    testsupport::processMono (*fx, std::vector<float> (4096), 512);
    const auto in = testsupport::noise (10000, 3, 0.5f);
    EXPECT_EQ (testsupport::processMono (*fx, in, 333), in);
}

TEST (SweptDelay, ClonerWritesBothChannelsAndTracesOnlyChangedValues)
{
    auto fx = makeEffect ("Cloner");
    // Stale scratch in the output must not survive: channel 1 runs the mirrored pass.
    const auto left = testsupport::noise (8000, 1, 0.5f);
    std::vector<std::vector<float>> in { left, std::vector<float> (left.size()) };
    const auto out = testsupport::processChannels (*fx, in, 256);
    EXPECT_EQ (testsupport::peak (out[1]), 0.0) << "silence in, silence out on channel 1";
    in[1] = left;
    const auto both = testsupport::processChannels (*fx, in, 256);
    EXPECT_NE (both[1], both[0]) << "the mirrored sweep";
    EXPECT_LT (testsupport::peak (both[1]), 0.5 * 1.6 + 1e-6);

    testsupport::TraceSinkCapture capture;
    FxChorusCloner cloner;
    cloner.setParameter (FxChorusCloner::kDepth, 0.5f);
    cloner.setParameter (FxChorusCloner::kDepth, 0.5f); // unchanged: no line
    EXPECT_EQ (cloner.getParameterText (FxChorusCloner::kDepth), L"Low");
    const std::vector<std::string> expected {
        "FxChorusCloner::setParameter, idx:0, value:0.200000\n", // the defaults, from the constructor
        "FxChorusCloner::setParameter, idx:1, value:0.700000\n",
        "FxChorusCloner::setParameter, idx:1, value:0.500000\n",
    };
    EXPECT_EQ (capture.take(), expected);
}

TEST (SweptModulation, ResultsDoNotDependOnBlockSizes)
{
    // Channel 0 always; channel 1 too where it keeps no glides of its own (the allpass models):
    // the delay models' channel 1 runs on channel 0's end-of-block values, which follow the blocks.
    const auto left = testsupport::noise (9000, 21, 0.4f);
    const auto right = testsupport::noise (9000, 22, 0.4f);
    std::vector<std::string> ids (kPhaserIds);
    ids.insert (ids.end(), kDelayIds.begin(), kDelayIds.end());
    for (const std::string& id : ids)
    {
        SCOPED_TRACE (id);
        const bool allpass = std::find (kPhaserIds.begin(), kPhaserIds.end(), id) != kPhaserIds.end();
        std::vector<std::vector<float>> reference;
        for (int block : { 9000, 1, 7, 64, 813 })
        {
            auto fx = makeEffect (id);
            const auto out = testsupport::processStereo (*fx, left, right, block);
            if (reference.empty())
            {
                reference = out;
                continue;
            }
            EXPECT_EQ (out[0], reference[0]) << block;
            if (allpass)
            {
                EXPECT_EQ (out[1], reference[1]) << block;
            }
        }
    }
}
