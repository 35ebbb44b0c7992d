/*
 * Checks the rack compressors and the leveling amplifier against numbers worked out by hand. Most
 * tests write knob values from 0 to 1 through setParameter, run at least one block, and then read
 * either the engine's derived thresholds, ratios and coefficients or a meter through readData.
 * Engine values are checked after a block or a rate update has taken the write, while parameter
 * texts are read right after it. The meter tests depend on exact sample counts, because readings
 * change when a window closes, and one reduction meter also changes with every read.
 */
#include "FxHarness.h"
#include "TestSignals.h"

#include "effects/dynamics/BandCompressor.h"
#include "effects/dynamics/FxBassComp.h"
#include "effects/dynamics/FxCompRack.h"
#include "effects/dynamics/fxLA2AComp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace DSPLib;
using testsupport::alternating;
using testsupport::onePoleCoefficient;
using testsupport::powerOnAndSettle;
using testsupport::processChannels;

namespace
{
using Channels = std::vector<std::vector<float>>;

// The start value 12345 lies outside every meter range tested here, so a readData that returned
// true without writing would fail the caller's comparison. The size 4 is one float; smaller sizes
// are refused.
float readMeter (IFxCommon& fx, int32_t id)
{
    float value = 12345.0f;
    EXPECT_TRUE (fx.readData (id, &value, 4));
    return value;
}

/** Processes one sample at a time until the meter reading moves; returns how many samples that
    took (or -1 within limit samples). */
int samplesUntilTheMeterMoves (IFxCommon& fx, int32_t id, float sample, int limit)
{
    // Readings are compared exactly, and a window that publishes the value already shown goes
    // unnoticed. The meter is read after each sample, so this suits only meters that a read leaves
    // unchanged; the leveling amplifier's reduction meter would move by itself.
    const float before = readMeter (fx, id);
    for (int n = 1; n <= limit; ++n)
    {
        processChannels (fx, Channels { { sample } }, 1);
        if (readMeter (fx, id) != before)
            return n;
    }
    return -1;
}
} // namespace

TEST (BandCompressor, ProgrammeDependentReleaseLetsGoFastDownToHalfTheRiseThenSlowly)
{
    constexpr double rate = 44100.0;
    BandCompressor engine;
    engine.setSampleRate (float (rate));
    engine.setAttackSeconds (0.0001f);
    engine.setReleaseSeconds (0.060f);
    engine.setSlowReleaseSeconds (2.5f);
    // 4410 samples are 100 ms, a thousand times the 0.1 ms attack, so the envelope ends close to
    // 1. The out buffer is reused below, so later calls must not process more than 4410 samples.
    std::vector<float> level (4410, 1.0f), out (4410);
    engine.process (level.data(), out.data(), uint32_t (level.size()));
    const double risen = engine.getEnvelope();
    ASSERT_GT (risen, 0.99);

    // Fast while above half of the rise, (1 − cf)^n; below it the slow coefficient.
    const double fast = 1.0 - onePoleCoefficient (0.060, rate), slow = 1.0 - onePoleCoefficient (2.5, rate);
    // The smallest n with fast^n at or below 0.5. Every one of these steps starts above half of
    // the rise and so uses the fast coefficient, and the last one carries the envelope to the half
    // or just under it.
    const int fastSamples = int (std::ceil (std::log (0.5) / std::log (fast)));
    std::vector<float> silence (size_t (fastSamples) + 1000, 0.0f);
    engine.process (silence.data(), out.data(), uint32_t (fastSamples));
    EXPECT_NEAR (engine.getEnvelope(), risen * std::pow (fast, fastSamples), 1e-4);
    EXPECT_LT (engine.getEnvelope(), 0.5 * risen);
    // The engine keeps its envelope between process calls, so the next 1000 samples carry on from
    // here. The start is already below half, so the slow coefficient applies to all of them.
    const double atHalf = engine.getEnvelope();
    engine.process (silence.data(), out.data(), 1000);
    EXPECT_NEAR (engine.getEnvelope(), atHalf * std::pow (slow, 1000), 1e-4);
}

TEST (RackCompressors, KnobLaws)
{
    constexpr double rate = 44100.0;
    // An index of -1 means no write, which checks the defaults. The time rows fit a straight line
    // that falls as the knob rises: attack runs from 0.080 s at 0 to 0.0002 s at 1, and the
    // default 0.0401 s is the midpoint.
    struct Row
    {
        const char* label;
        int32_t index;
        float value;
        double thresholdDb, ratio, attackSeconds, releaseSeconds;
    };
    const Row rows[] {
        { "defaults", -1, 0.0f, -12.0, 4.0, 0.0401, 0.575 },
        { "ratio 1", RackCompressor::kRatio, 0.0f, -12.0, 1.0, 0.0401, 0.575 },
        { "ratio 20", RackCompressor::kRatio, 0.004f, -12.0, 20.0, 0.0401, 0.575 },
        { "ALL", RackCompressor::kRatio, 0.005f, -12.0, 50.0, 0.0401, 0.575 },
        { "fastest attack", RackCompressor::kAttack, 1.0f, -12.0, 4.0, 0.0002, 0.575 },
        { "slowest attack", RackCompressor::kAttack, 0.0f, -12.0, 4.0, 0.080, 0.575 },
        { "slowest release", RackCompressor::kRelease, 0.0f, -12.0, 4.0, 0.0401, 1.100 },
        { "fastest release", RackCompressor::kRelease, 1.0f, -12.0, 4.0, 0.0401, 0.050 },
        { "threshold 0 dB", RackCompressor::kThreshold, 1.0f, 0.0, 4.0, 0.0401, 0.575 },
        { "threshold -60 dB", RackCompressor::kThreshold, 0.0f, -60.0, 4.0, 0.0401, 0.575 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.label);
        // A new effect per row keeps one row's write out of the next. No rate is set, so the
        // expected coefficients rely on the effect starting at 44100 Hz.
        FxBassComp fx;
        if (row.index >= 0)
            fx.setParameter (row.index, row.value);
        processChannels (fx, Channels { std::vector<float> (16) }, 16); // takes the write
        EXPECT_NEAR (fx.getEngine().getThresholdDb(), row.thresholdDb, 1e-4);
        EXPECT_EQ (fx.getEngine().getRatio(), row.ratio);
        EXPECT_NEAR (fx.getEngine().getAttackCoefficient(), onePoleCoefficient (row.attackSeconds, rate), 2e-6);
        EXPECT_NEAR (fx.getEngine().getReleaseCoefficient(), onePoleCoefficient (row.releaseSeconds, rate), 1e-8);
    }
}

TEST (RackCompressors, Texts)
{
    // Rows hold references to these two effects, so both must outlive the table. They are shared
    // by all rows, and each write stays in force for the rows after it.
    FxCompRack rack;
    fxLA2AComp leveler;
    struct Row
    {
        IFxCommon& fx;
        int32_t index;
        float value;
        const wchar_t* text;
    };
    // The ratio codes step by 0.001 and go to the nearest step: 0.0044 still reads as 20, while
    // 0.0045 already reads as ALL. Threshold text follows -60 + 60 × value, so 0.9 gives -6.0dB
    // and 0.5 gives -30dB, without a decimal.
    const Row rows[] {
        { rack, FxCompRack::kRatio, 0.0f, L"1" },         { rack, FxCompRack::kRatio, 0.001f, L"4" },
        { rack, FxCompRack::kRatio, 0.002f, L"8" },       { rack, FxCompRack::kRatio, 0.003f, L"12" },
        { rack, FxCompRack::kRatio, 0.0044f, L"20" },     { rack, FxCompRack::kRatio, 0.0045f, L"ALL" },
        { rack, FxCompRack::kAttack, 0.0f, L"1.0" },      { rack, FxCompRack::kAttack, 1.0f, L"9.0" },
        { rack, FxCompRack::kRelease, 0.5f, L"5.0" },     { rack, FxCompRack::kThreshold, 1.0f, L"-0.0dB" },
        { rack, FxCompRack::kThreshold, 0.9f, L"-6.0dB" }, { rack, FxCompRack::kThreshold, 0.5f, L"-30dB" },
        { rack, FxCompRack::kInput, 0.5f, L"5.0" },       { rack, FxCompRack::kMeterSource, 0.0f, L"Preamp" },
        { rack, FxCompRack::kMeterSource, 0.1f, L"GR" },  { rack, FxCompRack::kMeterSource, 0.15f, L"Output" },
        { leveler, fxLA2AComp::kMode, 0.0f, L"COMPRESS" }, { leveler, fxLA2AComp::kMode, 0.5f, L"LIMIT" },
        { leveler, fxLA2AComp::kGain, 0.5f, L"5.0" },     { leveler, fxLA2AComp::kMeterSource, 0.0f, L"Output +10" },
        { leveler, fxLA2AComp::kMeterSource, 0.3f, L"GR" }, { leveler, fxLA2AComp::kMeterSource, 0.7f, L"Output +4" },
    };
    for (const Row& row : rows)
    {
        // No block is processed between the write and the read, so the text has to follow
        // setParameter at once.
        row.fx.setParameter (row.index, row.value);
        EXPECT_EQ (row.fx.getParameterText (row.index), row.text) << "index " << row.index << " at " << row.value;
    }
}

TEST (CompRack, MetersCloseA2205SampleWindowAndClampTheirRanges)
{
    FxCompRack fx;
    EXPECT_EQ (readMeter (fx, FxCompRack::kInputMeter), 0.0f) << "before the first window closes";
    EXPECT_EQ (readMeter (fx, FxCompRack::kGainMeter), -100.0f) << "before any sample";
    powerOnAndSettle (fx, 1);
    // Silence closes a window at −20 (clamped); from that close, 2205 samples are counted and
    // the next one publishes their peak.
    ASSERT_GT (samplesUntilTheMeterMoves (fx, FxCompRack::kInputMeter, 0.0f, 3000), 0);
    EXPECT_EQ (readMeter (fx, FxCompRack::kInputMeter), -20.0f);
    EXPECT_EQ (readMeter (fx, FxCompRack::kOutputMeter), -20.0f);
    // The earlier call stopped exactly when a window closed, which fixes the phase: 2205 samples
    // are counted and sample 2206 publishes. Without that first step the count would depend on how
    // many samples settling had used.
    EXPECT_EQ (samplesUntilTheMeterMoves (fx, FxCompRack::kInputMeter, 0.5f, 3000), 2206);
    // A peak of 0.5 is 20 × log10(0.5) = -6.02 dB.
    EXPECT_NEAR (readMeter (fx, FxCompRack::kInputMeter), -6.02, 0.01);

    // A null destination, a size under 4 bytes and an id past the last meter are each refused, and
    // a refusal must leave the caller's memory untouched.
    float* nowhere = nullptr;
    EXPECT_FALSE (fx.readData (FxCompRack::kInputMeter, nowhere, 4));
    float small = 7.0f;
    EXPECT_FALSE (fx.readData (FxCompRack::kInputMeter, &small, 2));
    EXPECT_EQ (small, 7.0f) << "nothing written into fewer than 4 bytes";
    EXPECT_FALSE (fx.readData (3, &small, 4));
    EXPECT_EQ (fx.readDataSize (2), 4);
    EXPECT_EQ (fx.readDataSize (3), 0);
}

TEST (CompRack, GainMeterShowsTheOutputGainWithoutCompression)
{
    struct Row
    {
        float output;
        float expected;
    };
    // Settings 0.5 and 1.0 both read 0 dB, so the meter does not tell them apart; only the bottom
    // of the knob shows the -15 dB end.
    for (const Row& row : { Row { 1.0f, 0.0f }, Row { 0.0f, -15.0f }, Row { 0.5f, 0.0f } })
    {
        SCOPED_TRACE (row.output);
        FxCompRack fx;
        fx.setParameter (FxCompRack::kRatio, 0.0f); // 1:1
        fx.setParameter (FxCompRack::kOutput, row.output);
        powerOnAndSettle (fx, 1);
        // 8000 samples span more than three windows of 2206, so the reading comes from this signal
        // and not from settling.
        processChannels (fx, Channels { alternating (8000, 0.9f) }, 128);
        EXPECT_NEAR (readMeter (fx, FxCompRack::kGainMeter), row.expected, 1e-3);
    }
}

TEST (LevelingAmplifier, PeakReductionMovesThresholdAndRatioTogether)
{
    struct Row
    {
        const char* label;
        std::vector<std::pair<int32_t, float>> writes;
        double thresholdDb, ratio;
    };
    // The threshold is -40 dB times the reduction, and in compress mode the ratio is 1 + 2 ×
    // reduction. The defaults therefore match a reduction of 0.5: -20 dB and 2:1. In limit mode
    // the same 0.5 gives 95 and full reduction gives 100.
    const Row rows[] {
        { "defaults", {}, -20.0, 2.0 },
        { "compress, full reduction", { { fxLA2AComp::kPeakReduction, 1.0f } }, -40.0, 3.0 },
        { "limit, full reduction", { { fxLA2AComp::kPeakReduction, 1.0f }, { fxLA2AComp::kMode, 1.0f } }, -40.0, 100.0 },
        { "the mode re-derives the ratio from the stored reduction", { { fxLA2AComp::kMode, 1.0f } }, -20.0, 95.0 },
        { "no reduction", { { fxLA2AComp::kPeakReduction, 0.0f } }, 0.0, 1.0 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE (row.label);
        fxLA2AComp fx;
        for (const auto& [index, value] : row.writes)
            fx.setParameter (index, value);
        processChannels (fx, Channels { std::vector<float> (16) }, 16);
        EXPECT_NEAR (fx.getEngine().getThresholdDb(), row.thresholdDb, 1e-4);
        EXPECT_NEAR (fx.getEngine().getRatio(), row.ratio, 1e-5);
    }
}

TEST (LevelingAmplifier, TimesFollowTheRate)
{
    for (float rate : { 8000.0f, 44100.0f, 192000.0f })
    {
        SCOPED_TRACE (rate);
        fxLA2AComp fx;
        fx.setSampleRate (rate);
        // No block is processed here, so updateSampleRate itself must derive the coefficients.
        // Longer times give smaller coefficients, hence the tighter tolerances further down.
        fx.updateSampleRate();
        EXPECT_NEAR (fx.getEngine().getAttackCoefficient(), onePoleCoefficient (0.010, rate), 1e-7);
        EXPECT_NEAR (fx.getEngine().getReleaseCoefficient(), onePoleCoefficient (0.060, rate), 1e-8);
        EXPECT_NEAR (fx.getEngine().getSlowReleaseCoefficient(), onePoleCoefficient (2.5, rate), 1e-9);
    }
}

TEST (LevelingAmplifier, OutputMetersReadMinusTenAndMinusFourAtFullScaleAndMinusTwentyAfterSilence)
{
    fxLA2AComp fx;
    fx.setParameter (fxLA2AComp::kPeakReduction, 0.0f); // nothing below full scale is reduced
    EXPECT_EQ (readMeter (fx, fxLA2AComp::kOutputPlus10Meter), -10.0f) << "the level starts at 0 dB";
    powerOnAndSettle (fx, 1);
    // 40 windows at full scale: the reading has come within 0.6^40 of 0 dB.
    processChannels (fx, Channels { alternating (40 * 2206, 1.0f) }, 128);
    // Both meters show one smoothed level with a different offset: 0 dB reads as -10 on one and -4
    // on the other.
    EXPECT_NEAR (readMeter (fx, fxLA2AComp::kOutputPlus10Meter), -10.0, 0.01);
    EXPECT_NEAR (readMeter (fx, fxLA2AComp::kOutputPlus4Meter), -4.0, 0.01);
    EXPECT_NEAR (readMeter (fx, fxLA2AComp::kReductionMeter), 0.0, 0.01);

    processChannels (fx, Channels { std::vector<float> (40 * 2206) }, 128);
    // Exact equality works here because the falling level is held at the -20 floor rather than
    // approaching it.
    EXPECT_EQ (readMeter (fx, fxLA2AComp::kOutputPlus10Meter), -20.0f);
    EXPECT_EQ (readMeter (fx, fxLA2AComp::kOutputPlus4Meter), -20.0f);

    float small = 7.0f;
    EXPECT_FALSE (fx.readData (fxLA2AComp::kOutputPlus4Meter, &small, 3));
    EXPECT_EQ (small, 7.0f);
    EXPECT_EQ (fx.readDataSize (1), 4);
    EXPECT_EQ (fx.readDataSize (-1), 0);
}

TEST (LevelingAmplifier, ReductionReadingMovesTowardsTheGainWithEachRead)
{
    constexpr double rate = 44100.0;
    fxLA2AComp fx;
    fx.setParameter (fxLA2AComp::kPeakReduction, 1.0f); // -40 dB, 3:1
    powerOnAndSettle (fx, 1);
    processChannels (fx, Channels { alternating (44100, 1.0f) }, 128);
    // The envelope of a steady ±1 settles at a / (1 − (1 − r)(1 − a)) with the fast release.
    const double a = onePoleCoefficient (0.010, rate), r = onePoleCoefficient (0.060, rate);
    const double envelopeDb = 20.0 * std::log10 (a / (1.0 - (1.0 - r) * (1.0 - a)));
    // The envelope lies about 38.7 dB above the -40 dB threshold, and at 3:1 two thirds of that is
    // removed, roughly 25.8 dB.
    const double reduction = (envelopeDb + 40.0) * (1.0 - 1.0 / 3.0);
    // Each read covers 60 % of the remaining distance: 0.6 first, then 0.6 + 0.4 × 0.6 = 0.84. An
    // extra read of this meter before these lines would shift both expected values.
    EXPECT_NEAR (readMeter (fx, fxLA2AComp::kReductionMeter), 0.6 * reduction, 0.01);
    EXPECT_NEAR (readMeter (fx, fxLA2AComp::kReductionMeter), 0.84 * reduction, 0.01);
    for (int i = 0; i < 30; ++i)
        readMeter (fx, fxLA2AComp::kReductionMeter);
    EXPECT_NEAR (readMeter (fx, fxLA2AComp::kReductionMeter), reduction, 0.01);
}
