/*
 * Checks two compressor engines and the effects built on them against figures worked out
 * independently in the tests. The engine tests drive the setters directly and then read the gain,
 * envelope or coefficients back. The effect tests build a table of cases, render a signal through
 * each effect and compare the last sample's gain with a small model: a settled peak envelope fed
 * into a hard-knee law. Knobs are set before powerOnAndSettle or before a block is processed, so
 * that what is measured is the steady state and not the start-up. Further tests cover knob ends,
 * display texts, sample-rate changes and independence from block size.
 */
#include "BlockSplit.h"
#include "FxHarness.h"
#include "SettledFx.h"
#include "TestSignals.h"
#include "TraceSinkCapture.h"

#include "effects/dynamics/BandCompressor.h"
#include "effects/dynamics/Compressor.h"
#include "effects/dynamics/FxBassComp.h"
#include "effects/dynamics/FxCompRack.h"
#include "effects/dynamics/FxRedComp.h"
#include "effects/dynamics/fxBBEOpticalComp.h"
#include "effects/dynamics/fxCompressor.h"
#include "effects/dynamics/fxLA2AComp.h"
#include "effects/dynamics/fxThreeBandComp.h"
#include "effects/mastering/fxMultiComp.h"
#include "framework/FxRegistry.h"
#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

using namespace DSPLib;
using testsupport::alternating;
using testsupport::dbToGain;
using testsupport::onePoleCoefficient;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;

namespace
{
using Channels = std::vector<std::vector<float>>;

// Besides setting signal lengths, this is the rate the coefficients of freshly built effects are
// compared at, so it has to match the rate the engines start with.
constexpr double kRate = 44100.0;

/** ±amplitude on alternate samples: every sample has the same magnitude, so the peak follower
    settles where one sample's release loss equals its attack gain, e = A·a / (1 - (1 - r)(1 - a)). */

double settledEnvelope (double amplitude, double attackSeconds, double releaseSeconds, double rate)
{
    // The envelope settles below the amplitude, because every sample loses some release before the
    // attack adds to it. With a = 0.1 and r = 0.01 it is 0.1 / (1 - 0.99 · 0.9) = 0.917 of the
    // amplitude, about 0.75 dB down. Ignoring this would shift the expected reduction by far more
    // than the tests tolerate.
    const double a = onePoleCoefficient (attackSeconds, rate), r = onePoleCoefficient (releaseSeconds, rate);
    return amplitude * a / (1.0 - (1.0 - r) * (1.0 - a));
}

/** Hard-knee reduction in dB of an envelope at levelDb over thresholdDb at ratio. */
double expectedReductionDb (double levelDb, double thresholdDb, double ratio)
{
    // An envelope at 0 dB over a -12 dB threshold at 4:1 gives 12 · (1 - 1/4) = 9 dB of reduction.
    // At the threshold both branches give 0, so the law has no step there.
    return levelDb > thresholdDb ? (levelDb - thresholdDb) * (1.0 - 1.0 / ratio) : 0.0;
}

// Gain of the last sample alone, which is enough once the envelope has settled. Magnitudes are
// taken because the test signal alternates in sign. Both buffers must be non-empty and the last
// input sample must not be zero.
double lastGainDb (const std::vector<float>& in, const std::vector<float>& out)
{
    return testsupport::toDb (std::fabs (double (out.back())) / std::fabs (double (in.back())));
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The band engine

TEST (BandCompressor, RatioTenBringsTenDecibelsOverThresholdToOne)
{
    BandCompressor engine;
    engine.setSampleRate (float (kRate));
    engine.setAttack (0.0f);
    // The longest release, 2 s, lets the envelope sag very little between the peaks of a 1 kHz
    // sine, so the gain hardly ripples within a cycle.
    engine.setRelease (1.0f);
    engine.setThreshold (10.0f / 26.0f); // -10 dB
    engine.setRatio (1.0f);
    engine.setGain (0.5f); // 0 dB make-up
    const double thresholdDb = -10.0;
    // The sine peaks at 0 dB, 10 dB over the threshold. At 10:1 only a tenth of that excess should
    // remain, so the output should peak at -9 dB.
    const auto in = testsupport::sine (1000.0, kRate, int (kRate), dbToGain (thresholdDb + 10.0));
    std::vector<float> out (in.size());
    engine.process (in.data(), out.data(), uint32_t (in.size()));
    // The last 4410 samples are 0.1 s, or 100 whole cycles, which leaves the attack at the start
    // out of the peak measurement.
    const std::vector<float> settled (out.end() - 4410, out.end());
    EXPECT_NEAR (testsupport::toDb (testsupport::peak (settled)) - thresholdDb, 1.0, 0.05);
}

// Walks one engine through the ends of its ranges. The envelope carries over from one process call
// to the next, so the steps depend on their order: the silence at the end has to decay from the
// loud signal before it.
TEST (BandCompressor, EdgesOfTheLaw)
{
    BandCompressor engine;
    EXPECT_TRUE (std::isinf (engine.getGainDb()) && engine.getGainDb() < 0.0f) << "nothing processed yet";

    engine.setAttack (0.0f);
    engine.setRelease (0.0f);
    engine.setGain (1.0f); // +12 dB
    engine.setRatio (0.0f); // 1:1: only the make-up acts
    // The lowest threshold, -20 dB, puts the 0.9 signal well over it. At 1:1 the reduction is
    // still zero, which is what leaves exactly the 12 dB of make-up.
    engine.setThreshold (0.0f);
    auto loud = alternating (20000, 0.9);
    std::vector<float> out (loud.size());
    engine.process (loud.data(), out.data(), uint32_t (loud.size()));
    EXPECT_NEAR (engine.getGainDb(), 12.0f, 1e-3f);

    engine.setRatio (0.5f);
    engine.setThreshold (1.0f); // +6 dB: full scale passes
    engine.process (loud.data(), out.data(), uint32_t (loud.size()));
    EXPECT_NEAR (engine.getGainDb(), 12.0f, 1e-3f);

    // Silence: the envelope decays, the law never sees less than 1e-5 and the gain stays finite.
    std::vector<float> silence (200000, 0.0f);
    engine.setThreshold (0.0f);
    engine.setRatio (1.0f);
    // Processed in place, with one buffer as input and output. At the shortest release of 20 ms,
    // or 882 samples, falling from 0.9 to 1e-5 takes about 11.4 time constants, roughly 10,000
    // samples, so 200,000 leave ample room.
    engine.process (silence.data(), silence.data(), uint32_t (silence.size()));
    EXPECT_LT (engine.getEnvelope(), 1e-5f);
    EXPECT_TRUE (std::isfinite (engine.getGainDb()));
}

// The time setters turn a knob value into a coefficient using the rate in force at that moment,
// and setSampleRate does not redo this. Whoever changes the rate must set attack and release again
// afterwards.
TEST (BandCompressor, RateAloneKeepsTheOldCoefficientsUntilTheTimesAreSetAgain)
{
    BandCompressor engine;
    engine.setAttack (0.2f);
    engine.setRelease (0.3f);
    const float attack44 = engine.getAttackCoefficient();
    engine.setSampleRate (96000.0f);
    EXPECT_EQ (engine.getAttackCoefficient(), attack44);
    engine.setAttack (0.2f);
    engine.setRelease (0.3f);
    // Knob 0.2 maps to 0.2 · 99.5 + 0.5 = 20.4 ms, and the release knob 0.3 below to 0.3 · 1980 +
    // 20 = 614 ms. The release tolerance is tighter because its coefficient is far smaller.
    EXPECT_NEAR (engine.getAttackCoefficient(), onePoleCoefficient ((0.2 * 99.5 + 0.5) / 1000.0, 96000.0), 1e-7);
    EXPECT_NEAR (engine.getReleaseCoefficient(), onePoleCoefficient ((0.3 * 1980.0 + 20.0) / 1000.0, 96000.0), 1e-8);
}

TEST (BandCompressor, SplitBlocksGiveTheSameOutput)
{
    auto run = [] (const std::vector<int>& sizes) {
        // A new engine for each run, so both start from the same envelope. The comparison is
        // exact, which means the envelope must carry across block borders without any per-block
        // rounding or smoothing.
        BandCompressor engine;
        engine.setAttack (0.1f);
        engine.setRelease (0.05f);
        engine.setThreshold (0.2f);
        engine.setRatio (0.8f);
        engine.setGain (0.6f);
        return testsupport::processInBlocks (testsupport::noise (9000, 7, 0.8f), sizes,
                                             [&] (const float* in, float* out, uint32_t n) { engine.process (in, out, n); });
    };
    EXPECT_EQ (run ({ 9000 }), run (testsupport::kOddBlockSizes));
}

// ---------------------------------------------------------------------------------------------
// The mastering band engine

TEST (MasteringCompressor, ThresholdSpansMinusSixtyToZeroAndEverySetterTraces)
{
    // The capture has to exist before the setters run. The engine is also built after it, so the
    // comparison with exactly five lines requires construction itself to trace nothing.
    testsupport::TraceSinkCapture capture;
    Compressor engine;
    // The middle of the -60 to 0 dB span is -30 dB, a linear threshold of 10^(-30/20) = 0.031623,
    // as the first trace line shows.
    engine.setThreshold (0.5f);
    engine.setRatio (1.0f);
    engine.setGain (0.5f);
    engine.setAttack (0.0f);
    engine.setRelease (0.0f);
    EXPECT_FLOAT_EQ (engine.getEngine().getThresholdDb(), -30.0f);
    const auto lines = capture.take();
    // The lines are compared as whole strings in the order of the calls, so wording, digits and
    // line ends all count. The attack amount follows from the time: 1 - exp(-1 / (0.0005 · 44100))
    // = 0.044338.
    const std::vector<std::string> expected {
        "Compressor setThreshold threshold:0.031623, logthresh:-30.000000\n",
        "Compressor setRatio ratioValue:1.000000, comp_ratio:10.000000\n",
        "Compressor setGain output_gain:1.000000\n",
        "Compressor setAttack attack_time:0.000500, attack_amount:0.044338\n",
        "Compressor setRelease release_time:0.020000, release_amount:0.001133\n",
    };
    EXPECT_EQ (lines, expected);
}

// ---------------------------------------------------------------------------------------------
// Effects of the family: figures, gain reduction, invariance

namespace
{
// One effect in one setting, with the figures the model needs to predict its gain. padDb is gain
// ahead of the detector, so it moves the envelope as well as the output, while makeUpDb comes
// after and affects only the output.
struct ReductionCase
{
    const char* name;
    std::function<std::unique_ptr<IFxCommon>()> make;
    double thresholdDb, ratio, makeUpDb, attackSeconds, releaseSeconds, padDb;
};

std::vector<ReductionCase> reductionCases()
{
    auto threeBand = [] {
        auto fx = std::make_unique<fxThreeBandComp>();
        // Only the high band sees a signal at Nyquist; threshold -7 dB, ratio 10.
        fx->setParameter (fxThreeBandComp::kHighThreshold, 0.5f);
        fx->setParameter (fxThreeBandComp::kHighRatio, 1.0f);
        return std::unique_ptr<IFxCommon> (std::move (fx));
    };
    auto padded = [] {
        auto fx = std::make_unique<fxBBEOpticalComp>();
        // Half of the pad's travel is -15 dB, the value its text shows as well.
        fx->setParameter (fxBBEOpticalComp::kPad, 0.5f);
        return std::unique_ptr<IFxCommon> (std::move (fx));
    };
    auto inputUp = [] {
        auto fx = std::make_unique<FxBassComp>();
        fx->setParameter (RackCompressor::kInput, 1.0f);
        return std::unique_ptr<IFxCommon> (std::move (fx));
    };
    auto limit = [] {
        auto fx = std::make_unique<fxLA2AComp>();
        fx->setParameter (fxLA2AComp::kMode, 1.0f);
        return std::unique_ptr<IFxCommon> (std::move (fx));
    };
    auto multiComp = [] {
        auto fx = std::make_unique<fxMultiComp>();
        // Band parameters lie in blocks of kBandStride, so an offset of three strides reaches the
        // fourth band. On the -60 to 0 dB span, 0.8 is -60 + 48 = -12 dB.
        fx->setParameter (3 * fxMultiComp::kBandStride + fxMultiComp::kThreshold, 0.8f);
        fx->setParameter (3 * fxMultiComp::kBandStride + fxMultiComp::kRatio, 1.0f);
        return std::unique_ptr<IFxCommon> (std::move (fx));
    };
    // These come to about 6.68 and 23.7. The factor 0.55 lies midway between 0.1 and 1, the
    // exponent's ends for the compression knob, just as -18 dB lies midway between 0 and -36 dB.
    const double ratio15 = std::pow (10.0, 0.55 * 1.5), ratio25 = std::pow (10.0, 0.55 * 2.5);
    return {
        { "LIVE.ThreeBandComp", threeBand, -7.0, 10.0, 0.0, 0.00249, 0.0596, 0.0 },
        { "LIVE.RedComp", [] { return std::unique_ptr<IFxCommon> (new FxRedComp); }, -18.0, ratio15, 15.0, 0.005, 0.235, 0.0 },
        { "Compressor", [] { return std::unique_ptr<IFxCommon> (new fxCompressor); }, -18.0, ratio25, 8.0, 0.0001, 0.235, 0.0 },
        { "LIVE.BBEOpticalComp", [] { return std::unique_ptr<IFxCommon> (new fxBBEOpticalComp); }, -18.0, ratio25, 0.0, 0.010, 0.400, 0.0 },
        { "LIVE.BBEOpticalComp padded", padded, -18.0, ratio25, 0.0, 0.010, 0.400, -15.0 },
        // The rack compressors' defaults: 4:1 at -12 dB, 40.1 ms attack, 575 ms release.
        { "LIVE.CompRack", [] { return std::unique_ptr<IFxCommon> (new FxCompRack); }, -12.0, 4.0, 0.0, 0.0401, 0.575, 0.0 },
        { "LIVE.BassComp input +15 dB", inputUp, -12.0, 4.0, 0.0, 0.0401, 0.575, 15.0 },
        // A steady level keeps the envelope above half of its rise: the fast 60 ms release holds.
        { "LIVE.LA2A", [] { return std::unique_ptr<IFxCommon> (new fxLA2AComp); }, -20.0, 2.0, 0.0, 0.010, 0.060, 0.0 },
        { "LIVE.LA2A limit", limit, -20.0, 95.0, 0.0, 0.010, 0.060, 0.0 },
        // The crossovers at 0 Hz leave everything to band 4: 10:1 at -12 dB.
        { "mastering.multiComp band 4", multiComp, -12.0, 10.0, 0.0, 0.00249, 0.0596, 0.0 },
    };
}
} // namespace

// Runs each case below, around and above its threshold. For LIVE.CompRack at 0 dB the envelope
// settles near -0.59 dB, which is 11.41 dB over the threshold, so at 4:1 the expected gain is
// about -8.56 dB.
TEST (CompressorEffects, GainReductionAtFourLevelsFollowsTheHardKnee)
{
    for (const ReductionCase& c : reductionCases())
        for (double levelDb : { -30.0, -12.0, -3.0, 0.0 })
        {
            SCOPED_TRACE (testing::Message() << c.name << " at " << levelDb << " dB");
            auto fx = c.make();
            powerOnAndSettle (*fx, 1);
            // Three seconds is several times the longest release in the table, 575 ms, so the
            // envelope has reached its settled value by the last sample.
            const auto in = alternating (int (kRate) * 3, dbToGain (levelDb));
            const auto out = processChannels (*fx, Channels { in }, 128)[0];
            const double padGain = dbToGain (c.padDb);
            const double envelopeDb = testsupport::toDb (
                settledEnvelope (dbToGain (levelDb) * padGain, c.attackSeconds, c.releaseSeconds, kRate));
            // The pad counts twice: once here as plain gain, and once inside envelopeDb, where it
            // decides how far the detector is over the threshold.
            const double expected = c.makeUpDb + c.padDb - expectedReductionDb (envelopeDb, c.thresholdDb, c.ratio);
            EXPECT_NEAR (lastGainDb (in, out), expected, 0.02);
        }
}

TEST (CompressorEffects, ConstructionValuesOfTheFixedTimeMembers)
{
    struct Row
    {
        const char* name;
        // A reference into an effect, so the three effects are declared before the table and must
        // outlive it.
        const BandCompressor& engine;
        double makeUpDb, thresholdDb, ratio, ratioTolerance, attackSeconds, releaseSeconds;
    };
    FxRedComp red;
    fxCompressor plain;
    fxBBEOpticalComp optical;
    const Row rows[] {
        { "LIVE.RedComp", red.getEngine(), 15.0, -18.0, 6.68, 0.005, 0.005, 0.235 },
        { "Compressor", plain.getEngine(), 8.0, -18.0, 23.7, 0.05, 0.0001, 0.235 },
        { "LIVE.BBEOpticalComp", optical.getEngine(), 0.0, -18.0, 23.7, 0.05, 0.010, 0.400 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.name);
        EXPECT_NEAR (testsupport::toDb (row.engine.getMakeUpGain()), row.makeUpDb, 1e-4);
        EXPECT_NEAR (row.engine.getThresholdDb(), row.thresholdDb, 1e-4);
        EXPECT_NEAR (row.engine.getRatio(), row.ratio, row.ratioTolerance); // the figures are rounded
        EXPECT_NEAR (row.engine.getAttackCoefficient(), onePoleCoefficient (row.attackSeconds, kRate), 1e-7);
        EXPECT_NEAR (row.engine.getReleaseCoefficient(), onePoleCoefficient (row.releaseSeconds, kRate), 1e-8);
    }
}

// Checks what the compression and output knobs do at their ends. One knob drives threshold and
// ratio together, and its direction differs: in the "Compressor" effect turning it up raises the
// threshold from -36 to 0 dB, while in the other two it lowers it.
TEST (CompressorEffects, CompressionKnobEnds)
{
    struct Row
    {
        const char* name;
        std::function<std::unique_ptr<FixedTimeCompressor>()> make;
        float compression;
        double thresholdDb, ratio;
        float output;
        double makeUpDb;
    };
    auto red = [] { return std::unique_ptr<FixedTimeCompressor> (new FxRedComp); };
    auto plain = [] { return std::unique_ptr<FixedTimeCompressor> (new fxCompressor); };
    auto optical = [] { return std::unique_ptr<FixedTimeCompressor> (new fxBBEOpticalComp); };
    const Row rows[] {
        { "LIVE.RedComp", red, 0.0f, 0.0, 1.41, 0.0f, 0.0 },
        { "LIVE.RedComp", red, 1.0f, -36.0, 31.6, 1.0f, 30.0 },
        { "Compressor", plain, 1.0f, 0.0, 316.2, 0.0f, 0.0 },
        { "Compressor", plain, 0.0f, -36.0, 1.78, 1.0f, 16.0 },
        { "LIVE.BBEOpticalComp", optical, 1.0f, -36.0, 316.2, 0.0f, -6.0 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.name << " compression " << row.compression);
        auto fx = row.make();
        fx->setParameter (FixedTimeCompressor::kCompression, row.compression);
        fx->setParameter (FixedTimeCompressor::kOutput, row.output);
        processChannels (*fx, Channels { std::vector<float> (16) }, 16); // takes the writes
        EXPECT_NEAR (fx->getEngine().getThresholdDb(), row.thresholdDb, 1e-4);
        // The tolerance is relative because the ratios run from 1.41 to 316.2 and are rounded. For
        // 10^0.15 = 1.4125 against 1.41 the difference is 0.0025, just within the allowed 0.0028.
        EXPECT_NEAR (fx->getEngine().getRatio(), row.ratio, row.ratio * 0.002);
        EXPECT_NEAR (testsupport::toDb (fx->getEngine().getMakeUpGain()), row.makeUpDb, 1e-4);
    }
}

// Texts follow the parameter at once, with no block processed in between. Parameters without a
// display give an empty string.
TEST (CompressorEffects, Texts)
{
    fxThreeBandComp threeBand;
    const std::pair<int, const wchar_t*> threeBandTexts[] {
        { fxThreeBandComp::kLowThreshold, L"4.0dB" }, { fxThreeBandComp::kLowRatio, L"1.5:1" },
        { fxThreeBandComp::kMidAttack, L"2.5ms" },   { fxThreeBandComp::kHighRelease, L"59.6ms" },
        { fxThreeBandComp::kHighMakeUp, L"0.0dB" },  { fxThreeBandComp::kCrossover1, L"" },
        { fxThreeBandComp::kCrossover2, L"" },       { fxThreeBandComp::kOutput, L"" },
    };
    for (const auto& [index, text] : threeBandTexts)
        EXPECT_EQ (threeBand.getParameterText (index), text) << "index " << index;

    fxBBEOpticalComp optical;
    EXPECT_EQ (optical.getParameterText (fxBBEOpticalComp::kPad), L"0dB");
    optical.setParameter (fxBBEOpticalComp::kPad, 0.5f);
    EXPECT_EQ (optical.getParameterText (fxBBEOpticalComp::kPad), L"-15dB");
    // A bare number without a unit, not decibels: this effect's make-up gain is 0 dB at
    // construction.
    EXPECT_EQ (optical.getParameterText (fxBBEOpticalComp::kOutput), L"5.0");
}

// With the compressors idle, the three bands must add up to the input sample for sample, without
// delay, even with both crossovers moved. ASSERT stops at the first mismatch, which avoids
// thousands of repeated failures.
TEST (ThreeBandComp, DefaultsReturnTheInputAfterTheFadeIn)
{
    fxThreeBandComp fx;
    fx.setParameter (fxThreeBandComp::kCrossover1, 0.3f);
    fx.setParameter (fxThreeBandComp::kCrossover2, 0.4f);
    powerOnAndSettle (fx, 1);
    const auto in = testsupport::noise (20000, 3, 0.5f);
    const auto out = processChannels (fx, Channels { in }, 128)[0];
    for (size_t i = 0; i < in.size(); ++i)
        ASSERT_NEAR (out[i], in[i], 2e-5f) << "sample " << i;
}

TEST (ThreeBandComp, OutputKnobAddsSixteenDecibels)
{
    fxThreeBandComp fx;
    fx.setParameter (fxThreeBandComp::kOutput, 1.0f);
    powerOnAndSettle (fx, 1);
    // The low level, about -26 dB, keeps the compressors out of the result, so the ratio of the
    // last samples is the output gain alone, about 6.31 for 16 dB.
    const auto in = testsupport::sine (440.0, kRate, 8000, 0.05);
    const auto out = processChannels (fx, Channels { in }, 128)[0];
    EXPECT_NEAR (out.back() / in.back(), dbToGain (16.0), 1e-3);
}

// Unlike the bare band engine, the effects work out their times again on a rate change. The new
// rate is stored first and updateSampleRate then applies it, so the calls must come in this order.
TEST (CompressorEffects, RateChangeRedesignsTheTimes)
{
    const float rates[] { 8000.0f, 96000.0f, 192000.0f };
    for (float rate : rates)
    {
        SCOPED_TRACE (rate);
        fxBBEOpticalComp optical;
        optical.setSampleRate (rate);
        optical.updateSampleRate();
        EXPECT_NEAR (optical.getEngine().getAttackCoefficient(), onePoleCoefficient (0.010, rate), 1e-7);
        fxThreeBandComp threeBand;
        threeBand.setSampleRate (rate);
        threeBand.updateSampleRate();
        EXPECT_NEAR (threeBand.getBand (2).getReleaseCoefficient(), onePoleCoefficient (0.0596, rate), 1e-8);
    }
}

// Each effect is created by its id with every knob at 0.7, away from the defaults, so that its
// processing is active while whole and odd-sized blocks are compared.
TEST (CompressorEffects, SplitBlocksInputUntouchedAndNoAllocation)
{
    for (const char* id : { "LIVE.ThreeBandComp", "LIVE.RedComp", "Compressor", "LIVE.BBEOpticalComp", "LIVE.CompRack",
                            "LIVE.BassComp", "LIVE.LA2A" })
    {
        SCOPED_TRACE (id);
        const auto in = testsupport::noise (6000, 11, 0.9f);
        const auto settings = testsupport::everyKnobAt (id, 0.7f);
        // A factory is passed instead of an instance so that a rendering can start from a freshly
        // settled effect. The original signal goes in again as the last argument to serve as the
        // reference for the input.
        testsupport::expectOddBlocksLikeWhole (
            testsupport::renderWholeAndInOddBlocks ([&] { return testsupport::makeSettledAtProcessRate (id, settings); }, in), in);
    }
}
