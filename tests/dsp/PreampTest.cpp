/*
 * Checks the DesignerTaper control laws against fixed figures, then the texts, defaults, gain
 * glides, levels, harmonics and block handling of the four designer preamps. Blocks come from
 * FxRegistry by id or, where protected state has to be read, from a probe class derived from the
 * preamp. Where the sample rate matters to a figure, a SampleRateScope is opened before the block
 * is built and stays open until the block is gone. Measurements of sound follow one order: set the
 * parameters, let the stage gains settle, send the signal, then analyse the output, because the
 * gains start from silence and would otherwise colour the result.
 */
#include "AliasProbe.h"
#include "AllocationCounter.h"
#include "FxHarness.h"
#include "SampleRateScope.h"
#include "TestSignals.h"

#include "effects/designer/DesignerTaper.h"
#include "effects/designer/zuntPreamp.h"
#include "effects/designer/zuntPreampCrunch.h"
#include "effects/designer/zuntPreampGlassy.h"
#include "effects/designer/zuntPreampMetal.h"
#include "framework/ControlGrid.h"
#include "framework/FxRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace DSPLib;

namespace
{
// gtest's ASSERT_ macros only compile in functions that return void, so a failed creation is
// recorded here together with its id, and the pointer still goes back to the caller.
std::unique_ptr<IFxCommon> create (const std::string& id)
{
    std::unique_ptr<IFxCommon> fx (FxRegistry::createFx (id));
    EXPECT_NE (fx, nullptr) << id;
    return fx;
}
} // namespace

TEST (DesignerTaper, HighCutLawHitsItsFigures)
{
    const std::pair<float, double> figures[] = { { 0.0f, 15250.0 }, { 0.25f, 9257.9 }, { 0.5f, 5409.9 },
                                                 { 0.75f, 2906.4 }, { 1.0f, 1237.4 } };
    // The tolerance is half of the last printed digit, 0.05 Hz, plus a little for float rounding.
    // The figures at 0.5 and 1.0 are the same ones that ParameterTexts expects for the high cut of
    // zunt.preamp.
    for (const auto& [x, hz] : figures)
        EXPECT_NEAR (DesignerTaper::highCutFrequency (x), hz, 0.051) << x; // figures rounded to 0.1 Hz
}

TEST (DesignerTaper, OperatingPointAndEnumerations)
{
    EXPECT_FLOAT_EQ (DesignerTaper::operatingPoint (0.0f), -0.15f);
    EXPECT_FLOAT_EQ (DesignerTaper::operatingPoint (0.5f), 0.1f);
    EXPECT_FLOAT_EQ (DesignerTaper::operatingPoint (1.0f), 0.35f);

    struct Case
    {
        float x;
        int32_t exact;
        int32_t range;
    };
    // With three choices spaced 0.001 apart, -1 means that the value selects none. 0.0012
    // separates the two functions: it is not exactly 0.001, so exactChoice rejects it, while
    // rangeChoice still takes it as choice 1. 0.003 would be a fourth choice, so both reject it.
    const Case cases[] = { { 0.0f, 0, 0 },      { 0.001f, 1, 1 }, { 0.002f, 2, 2 },   { 0.0012f, -1, 1 },
                           { 0.0024f, -1, 2 }, { 0.01f, -1, -1 }, { 0.5f, -1, -1 }, { 0.003f, -1, -1 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.x);
        EXPECT_EQ (DesignerTaper::exactChoice (c.x, 3), c.exact);
        EXPECT_EQ (DesignerTaper::rangeChoice (c.x, 3), c.range);
    }
}

TEST (DesignerTaper, SwitchPositionChangesAtEachBound)
{
    // Compared in double: 0.3f and 0.6f lie just above their bounds, 0.7f just below its own.
    const std::pair<float, int32_t> cases[] = { { 0.0f, 0 }, { 0.29f, 0 }, { 0.3f, 1 }, { 0.5f, 1 },
                                                { 0.6f, 2 }, { 0.7f, 2 }, { 0.71f, 3 }, { 1.0f, 3 },
                                                { -1.0f, 0 }, { std::nanf (""), 3 } };
    // A value on a bound belongs to the position above it. Values below the range stay at position
    // 0, and NaN, which is less than no bound, is expected in the last position.
    for (const auto& [x, position] : cases)
        EXPECT_EQ (DesignerTaper::switchPosition (x, { 0.3, 0.6, 0.7 }), position) << x;
}

TEST (DesignerTaper, VoicingTableFollowsTheRate)
{
    // Only the first band is checked, so its five numbers all differ and a mixed-up field would
    // show. The other four rows just fill the table.
    const DesignerTaper::Voicing voicing { { { 0.1f, 0.2f, 0.3f, 550.0f, 4200.0f },
                                             { 1, 1, 1, 100.0f, 1000.0f },
                                             { 1, 1, 1, 100.0f, 1000.0f },
                                             { 1, 1, 1, 100.0f, 1000.0f },
                                             { 1, 1, 1, 100.0f, 1000.0f } } };
    for (float rate : { 32000.0f, 44100.0f, 96000.0f })
    {
        SCOPED_TRACE (rate);
        const auto table = DesignerTaper::voicingTable (voicing, rate);
        EXPECT_EQ (table[0].lowGain, 0.1f);
        EXPECT_EQ (table[0].midGain, 0.2f);
        EXPECT_EQ (table[0].highGain, 0.3f);
        // The gains pass through unchanged, but each split frequency becomes a one-pole smoothing
        // coefficient that depends on the rate. For 550 Hz at 44100 Hz the exponent is -0.0784 and
        // the coefficient about 0.0754; at 32000 Hz it rises to about 0.102.
        EXPECT_NEAR (table[0].lowerSplitA, 1.0 - std::exp (-2.0 * testsupport::kPi * 550.0 / rate), 1e-6);
        EXPECT_NEAR (table[0].upperSplitA, 1.0 - std::exp (-2.0 * testsupport::kPi * 4200.0 / rate), 1e-6);
    }
}

// The texts the blocks show for the figures their voicing is known by.
TEST (Preamps, ParameterTexts)
{
    struct Case
    {
        const char* id;
        int32_t index;
        float value; // NAN: the default
        const wchar_t* text;
    };
    // The tube parameters share one range between tube types and plain numbers: values near 0,
    // 0.001 and 0.002 name a tube, while larger ones show a number or Off, depending on the block.
    // The glassy preamp's tube stage runs backwards, so 0.51 already gives stage 1. Texts must
    // match to the character, including the leading space in the Off entries.
    const Case cases[] = {
        { "zunt.preamp", zuntPreamp::kLowCut, NAN, L"Low Cutoff: 77.5Hz" },
        { "zunt.preamp", zuntPreamp::kHighCut, NAN, L"High Cutoff: 5409.9Hz" },
        { "zunt.preamp", zuntPreamp::kHighCut, 1.0f, L"High Cutoff: 1237.4Hz" },
        { "zunt.preamp", zuntPreamp::kTubeStage, NAN, L"Tube Stage: 1" },
        { "zunt.preamp", zuntPreamp::kTubeStage, 0.65f, L"Tube Stage: 4" },
        { "zunt.preamp", zuntPreamp::kStage1Tube, NAN, L"Tube Type: 12AX7" },
        { "zunt.preamp", zuntPreamp::kStage2Tube, 0.002f, L"Tube Type: 12AU7" },
        { "zunt.preamp", zuntPreamp::kStage1Tube, 0.5f, L"6.0" },
        { "zunt.preamp", zuntPreamp::kBright, 0.45f, L"Bright Off" },
        { "zunt.preamp", zuntPreamp::kPreLowOn, 0.3f, L"Filter Off" },
        { "zunt.preamp", zuntPreamp::kPostMidGain, 1.0f, L"15.00dB" },
        { "zunt.preamp", zuntPreamp::kUnused10, 0.25f, L"0.250" },
        { "zunt.glassypreamp", zuntPreampGlassy::kPreShelfGain, 1.0f, L"15.00dB" },
        { "zunt.glassypreamp", zuntPreampGlassy::kTubeStage, NAN, L"Tube Stage: 2" },
        { "zunt.glassypreamp", zuntPreampGlassy::kTubeStage, 0.51f, L"Tube Stage: 1" },
        { "zunt.glassypreamp", zuntPreampGlassy::kStage1Tube, NAN, L"5.5" },
        { "zunt.glassypreamp", zuntPreampGlassy::kStage2Tube, 0.001f, L"Tube Type: 12AT7" },
        { "zunt.glassypreamp", zuntPreampGlassy::kInputVoicing, 1.0f, L"10.0" },
        { "zunt.crunchpreamp", zuntPreampCrunch::kStage1Tube, 0.0012f, L"Tube Type: 12AT7" },
        { "zunt.crunchpreamp", zuntPreampCrunch::kStage1Tube, 0.01f, L" Off" },
        { "zunt.crunchpreamp", zuntPreampCrunch::kStage2Tube, NAN, L" Off" },
        { "zunt.crunchpreamp", zuntPreampCrunch::kDiodeOn, NAN, L"Diode Off" },
        { "zunt.crunchpreamp", zuntPreampCrunch::kHighPassFrequency, NAN, L"125.00Hz" },
        { "zunt.crunchpreamp", zuntPreampCrunch::kTubeStage, NAN, L"Tube Stage: 3" },
        { "zunt.crunchpreamp", zuntPreampCrunch::kMidScoopOn, 0.3f, L"Mid Scoop Off" },
        { "zunt.metalpreamp", zuntPreampMetal::kStage1Tube, NAN, L"Tube Stage: 5" },
        { "zunt.metalpreamp", zuntPreampMetal::kStage2Tube, 0.002f, L"Tube Type: 12AU7" },
        { "zunt.metalpreamp", zuntPreampMetal::kTubeStage, 0.7f, L"Tube Stage: 6" },
        { "zunt.metalpreamp", zuntPreampMetal::kPostMidFrequency, NAN, L"750.00Hz" },
        { "zunt.metalpreamp", zuntPreampMetal::kPostMidFrequency, 1.0f, L"1000.00Hz" },
        { "zunt.metalpreamp", zuntPreampMetal::kVoicingMid, 0.5f, L"6.0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.id) + " #" + std::to_string (c.index));
        auto fx = create (c.id);
        // NAN equals nothing, itself included, so the marker for "leave the default" has to be
        // found with isnan. It is never sent to the block.
        if (! std::isnan (c.value))
            fx->setParameter (c.index, c.value);
        EXPECT_EQ (fx->getParameterText (c.index), c.text);
    }
}

TEST (Preamps, DefaultsAndCountsMatchTheirTables)
{
    const std::pair<const char*, std::vector<float>> blocks[] = {
        { "zunt.preamp", { 0, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0.5f, 0.5f, 0.5f, 0, 0.5f, 0, 0.5f, 0, 0.5f } },
        { "zunt.glassypreamp", std::vector<float> (11, 0.5f) },
        { "zunt.crunchpreamp", std::vector<float> (17, 0.5f) },
        { "zunt.metalpreamp", std::vector<float> (12, 0.5f) },
    };
    for (const auto& [id, defaults] : blocks)
    {
        SCOPED_TRACE (id);
        auto fx = create (id);
        // This has to be an ASSERT: if the counts differ, the loop below would read parameters
        // that do not match the table. Exact float comparison is fine there because 0 and 0.5 have
        // exact binary forms.
        ASSERT_EQ (fx->getNumParameters(), int32_t (defaults.size()));
        for (size_t i = 0; i < defaults.size(); ++i)
            EXPECT_EQ (fx->getParameter (int32_t (i)), defaults[i]) << i;
        // An index past the table stores nothing.
        fx->setParameter (fx->getNumParameters(), 0.7f);
        // The index equal to the count is the first one past the end. Reading it must give 0 and
        // not the 0.7 just sent.
        EXPECT_EQ (fx->getParameter (fx->getNumParameters()), 0.0f);
    }
}

namespace
{
/** Shows the poles of the low-cut DC blockers. */
class LowCutProbe : public zuntPreamp
{
public:
    float poleA() const { return dcBlockerA.getR(); }
    float poleB() const { return dcBlockerB.getR(); }
};
} // namespace

// The low cut follows the span of the stage-2 tube, in the text and in the DC blockers around
// stage 1; a value that is no tube keeps the span.
TEST (Preamps, LowCutFollowsTheStage2Tube)
{
    // Declared before fx, so the block is built with the scope in force and destroyed before the
    // scope ends.
    testsupport::SampleRateScope scope (44100.0f);
    LowCutProbe fx;
    // Pole of a one-pole DC blocker with its corner at hz: about 0.9890 for 77.5 Hz and 0.9750 for
    // 177.5 Hz. A higher corner moves the pole further from 1.
    const auto pole = [] (double hz) { return std::exp (-2.0 * testsupport::kPi * hz / 44100.0); };
    EXPECT_NEAR (fx.poleA(), pole (77.5), 1e-6);

    fx.setParameter (zuntPreamp::kStage2Tube, 0.002f);
    EXPECT_EQ (fx.getParameterText (zuntPreamp::kLowCut), L"Low Cutoff: 177.5Hz");
    // The text is read straight after the parameter is set, but the poles only after a block of
    // silence has been processed.
    testsupport::processMono (fx, std::vector<float> (64), 64);
    EXPECT_NEAR (fx.poleA(), pole (177.5), 1e-6);
    EXPECT_NEAR (fx.poleB(), pole (177.5 / 2.0), 1e-6); // the same corner in the doubled stream

    // Moves the span to 127.5 Hz first, away from the default 77.5 Hz. The 0.5 set next is no
    // tube, and if it reset the span instead of keeping it, the checks after it would see 77.5 Hz
    // and fail.
    fx.setParameter (zuntPreamp::kStage2Tube, 0.001f);
    EXPECT_EQ (fx.getParameterText (zuntPreamp::kLowCut), L"Low Cutoff: 127.5Hz");
    testsupport::processMono (fx, std::vector<float> (64), 64);
    fx.setParameter (zuntPreamp::kStage2Tube, 0.5f);
    testsupport::processMono (fx, std::vector<float> (64), 64);
    EXPECT_EQ (fx.getParameterText (zuntPreamp::kLowCut), L"Low Cutoff: 127.5Hz");
    EXPECT_NEAR (fx.poleA(), pole (127.5), 1e-6);
}

namespace
{
/** Records the stage-1 input gain at the start of every control step that reaches the class's
    DSP (every ControlGrid::kStep samples it processes). */
template <typename Preamp>
class GainProbe : public Preamp
{
public:
    // One entry per control step. The first already includes one move of the glide, which is why
    // entry steps - 1 is later compared with the result of that many moves.
    std::vector<float> stage1InputGains;

protected:
    void processChunk (const float* in, float* out, uint32_t n) override
    {
        // A step is seen only when a chunk begins exactly on it, so the recording relies on chunks
        // being cut at the step bounds. The gain is read before the base class runs. The this-> is
        // needed because stage1 belongs to a base that depends on the template parameter.
        if (processed % ControlGrid::kStep == 0)
            stage1InputGains.push_back (this->stage1.getInputGain());
        processed += n;
        Preamp::processChunk (in, out, n);
    }

private:
    // Samples seen so far, counted across chunks and blocks, so the step position does not depend
    // on the host's block size.
    uint32_t processed = 0;
};

template <typename Preamp>
std::vector<float> stage1GainsOfNewBlock()
{
    GainProbe<Preamp> fx;
    fx.powerOn (true);
    // Blocks that do not line up with the control steps: the glide follows the steps all the same.
    testsupport::processMono (fx, std::vector<float> (64 * 600), 100);
    return fx.stage1InputGains;
}
} // namespace

// Each control step the stage gains move a fixed fraction of the way to their targets, from
// silence, whatever the host's block size.
TEST (Preamps, StageGainsFadeInByTheirSmoothingFraction)
{
    struct Case
    {
        const char* name;
        // Holding the instantiated function lets four different preamp classes share one table.
        std::function<std::vector<float>()> run;
        double fraction;
    };
    const Case cases[] = {
        { "preamp", stage1GainsOfNewBlock<zuntPreamp>, 0.5 },
        { "glassy", stage1GainsOfNewBlock<zuntPreampGlassy>, 0.5 },
        { "crunch", stage1GainsOfNewBlock<zuntPreampCrunch>, 0.1 },
        { "metal", stage1GainsOfNewBlock<zuntPreampMetal>, 0.05 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto gains = c.run();
        // The last gain stands in for the target, so the glide has to be over by then. At the
        // slowest fraction, 0.05, the remaining distance after 500 steps is 0.95^500, below 1e-11
        // of the target.
        ASSERT_GT (gains.size(), 500u);
        const double target = gains.back();
        ASSERT_TRUE (std::isfinite (target));
        ASSERT_GT (target, 0.0);
        // After s steps the gain has covered 1 - (1 - fraction)^s of the way. For 0.5 that is 0.5,
        // 0.75 and 0.999 after 1, 2 and 10 steps; for 0.05 it is 0.05, 0.0975 and 0.401.
        for (int steps : { 1, 2, 10 })
            EXPECT_NEAR (gains[size_t (steps - 1)] / target, 1.0 - std::pow (1.0 - c.fraction, steps), 1e-5) << steps;
    }
}

namespace
{
struct Setting
{
    int32_t index;
    float value;
};

// The settings go in before the power-on, so the gains glide straight to their final targets while
// settling. Callers open a SampleRateScope first, since the rate is not passed in.
std::unique_ptr<IFxCommon> createSettled (const std::string& id, const std::vector<Setting>& settings)
{
    auto fx = create (id);
    for (const auto& s : settings)
        fx->setParameter (s.index, s.value);
    testsupport::powerOnAndSettle (*fx, 1);
    return fx;
}

/** Power of the harmonics relative to the fundamental, in dB, of a settled bin-centred sine. */
double harmonicsDb (const std::string& id, float rate, const std::vector<Setting>& settings, double amplitude)
{
    testsupport::SampleRateScope scope (rate);
    auto fx = createSettled (id, settings);

    // The frame holds 41 whole cycles, so the tone and its harmonics fall on exact bins and need
    // no window. The tone therefore moves with the rate: about 441 Hz at 44100 Hz and 320 Hz at
    // 32000 Hz.
    constexpr int kFrame = 4096, kCycles = 41;
    // Enough frames for more than a second of signal before the last one, which alone is analysed.
    // At 44100 Hz that is 10 + 2 = 12 frames.
    const auto input = testsupport::binCentredSine (kCycles, kFrame, int (rate) / kFrame + 2, amplitude);
    const auto out = testsupport::processMono (*fx, input, 128);
    EXPECT_TRUE (testsupport::allFinite (out));
    // Harmonics are counted up to 20 kHz, or up to Nyquist where that is lower: 16 kHz at the
    // 32000 Hz rate.
    const auto split = testsupport::splitHarmonics (out, out.size() - kFrame, kFrame, kCycles, rate,
                                                    std::min (20000.0, rate * 0.5));
    // The floors keep the logarithm finite if either power is zero.
    return 10.0 * std::log10 (std::max (split.harmonics, 1e-30) / std::max (split.fundamental, 1e-30));
}
} // namespace

// The voicing networks are built for every rate: at 32000 Hz, where no tuned table exists, a
// 1 kHz tone keeps the level it has at the tuned rates (an untuned splitter would pass it at unit
// gain, some 20 dB louder).
TEST (Preamps, VoicingHoldsItsLevelAt32000Hz)
{
    const std::pair<const char*, std::vector<Setting>> cases[] = {
        { "zunt.preamp", { { zuntPreamp::kTubeStage, 0.0f }, { zuntPreamp::kDrive, 0.0f } } },
        { "zunt.glassypreamp", { { zuntPreampGlassy::kTubeStage, 1.0f }, { zuntPreampGlassy::kDriveBalance, 1.0f } } },
        { "zunt.crunchpreamp", { { zuntPreampCrunch::kDiodeOn, 0.0f }, { zuntPreampCrunch::kTubeStage, 0.0f } } },
        { "zunt.metalpreamp", { { zuntPreampMetal::kTubeStage, 0.0f } } },
    };
    for (const auto& [id, settings] : cases)
    {
        std::vector<double> levels;
        // 44100 Hz comes first because levels[0] is the reference for the other two.
        for (float rate : { 44100.0f, 48000.0f, 32000.0f })
        {
            testsupport::SampleRateScope scope (rate);
            auto fx = createSettled (id, settings);
            const auto out = testsupport::processMono (*fx, testsupport::sine (1000.0, rate, int (rate), 0.002), 128);
            levels.push_back (testsupport::toDb (testsupport::amplitudeAt (out, 1000.0, rate, out.size() / 2)));
        }
        SCOPED_TRACE (id);
        EXPECT_NEAR (levels[1], levels[0], 1.0);
        // The wider tolerance at 32000 Hz still lies far below the 20 dB that an untuned splitter
        // would add.
        EXPECT_NEAR (levels[2], levels[0], 3.0);
    }
}

// A sine through every preamp at four rates, 32000 Hz included: finite output whose harmonic
// content rises with the drive and the tube stage, and a fundamental that keeps its level across
// the rates (the voicing tables are built for every rate).
TEST (Preamps, HarmonicsRiseWithGainAtEveryRate)
{
    struct Case
    {
        const char* id;
        double amplitude;
        // Ordered from the lowest gain to the highest, as the loop compares each entry with the
        // one before it. The glassy preamp's two controls work in reverse, so its values fall from
        // 1 to 0. The crunch keeps its diode off throughout, so only the drive and the tube stage
        // change.
        std::vector<std::vector<Setting>> risingGain;
    };
    const Case cases[] = {
        { "zunt.preamp",
          0.05,
          { { { zuntPreamp::kTubeStage, 0.0f }, { zuntPreamp::kDrive, 0.0f } },
            { { zuntPreamp::kTubeStage, 0.0f }, { zuntPreamp::kDrive, 1.0f } },
            { { zuntPreamp::kTubeStage, 0.5f }, { zuntPreamp::kDrive, 1.0f } },
            { { zuntPreamp::kTubeStage, 1.0f }, { zuntPreamp::kDrive, 1.0f } } } },
        { "zunt.glassypreamp",
          0.5,
          { { { zuntPreampGlassy::kTubeStage, 1.0f }, { zuntPreampGlassy::kDriveBalance, 1.0f } },
            { { zuntPreampGlassy::kTubeStage, 1.0f }, { zuntPreampGlassy::kDriveBalance, 0.0f } },
            { { zuntPreampGlassy::kTubeStage, 0.0f }, { zuntPreampGlassy::kDriveBalance, 0.0f } } } },
        { "zunt.crunchpreamp",
          0.05,
          { { { zuntPreampCrunch::kDiodeOn, 0.0f }, { zuntPreampCrunch::kTubeStage, 0.0f }, { zuntPreampCrunch::kDrive, 0.0f } },
            { { zuntPreampCrunch::kDiodeOn, 0.0f }, { zuntPreampCrunch::kTubeStage, 0.0f }, { zuntPreampCrunch::kDrive, 1.0f } },
            { { zuntPreampCrunch::kDiodeOn, 0.0f }, { zuntPreampCrunch::kTubeStage, 0.5f }, { zuntPreampCrunch::kDrive, 1.0f } },
            { { zuntPreampCrunch::kDiodeOn, 0.0f }, { zuntPreampCrunch::kTubeStage, 1.0f }, { zuntPreampCrunch::kDrive, 1.0f } } } },
        { "zunt.metalpreamp",
          0.002,
          { { { zuntPreampMetal::kTubeStage, 0.0f } },
            { { zuntPreampMetal::kTubeStage, 0.5f } },
            { { zuntPreampMetal::kTubeStage, 1.0f } } } },
    };
    for (const auto& c : cases)
    {
        for (float rate : { 44100.0f, 32000.0f, 48000.0f, 96000.0f })
        {
            SCOPED_TRACE (std::string (c.id) + " at " + std::to_string (int (rate)));
            double previous = -1e9;
            for (const auto& settings : c.risingGain)
            {
                const double db = harmonicsDb (c.id, rate, settings, c.amplitude);
                // Each step up in gain must at least double the relative harmonic power, 3 dB
                // being a factor of two. The starting value of -1e9 lets the first setting pass
                // with any finite result.
                EXPECT_GT (db, previous + 3.0);
                previous = db;
            }
        }
    }
}

namespace
{
const char* const kPreampIds[] = { "zunt.preamp", "zunt.glassypreamp", "zunt.crunchpreamp", "zunt.metalpreamp" };

/** Runs blocks of the given sizes through fx, in place, from one preallocated buffer. */
void processInPlace (IFxCommon& fx, std::vector<float>& signal, const std::vector<int>& blockSizes)
{
    // The block sizes may not add up to more than the signal's length, as nothing here checks it.
    // Every call starts again at the front of the buffer.
    size_t start = 0;
    for (int size : blockSizes)
    {
        float* channel = signal.data() + start;
        // All three lists point at the same single channel. They refer to a local variable, so
        // they hold only for the duration of this process call.
        ProcessBlock block { 1, size, &channel, &channel, &channel };
        fx.process (block);
        start += size_t (size);
    }
}
} // namespace

// Blocks longer than the oversampling scratch are processed in pieces; once the stage gains have
// settled, the result equals the same signal sent in short blocks.
TEST (Preamps, LongBlocksMatchShortBlocks)
{
    for (const char* id : kPreampIds)
    {
        SCOPED_TRACE (id);
        auto whole = create (id);
        auto pieces = create (id);
        // Both instances get the same 51200 samples of silence, so they enter the comparison in
        // the same state with their gains at rest. A gain still gliding could make the two outputs
        // differ for reasons other than the splitting.
        for (IFxCommon* fx : { whole.get(), pieces.get() })
        {
            fx->powerOn (true);
            testsupport::processMono (*fx, std::vector<float> (64 * 800), 64);
        }
        constexpr int kLength = 10000; // many scratch lengths inside one block
        // Stops the build if the scratch grows so large that the long block would no longer need
        // several pieces.
        static_assert (kLength > 2 * PreampBase::kMaxChunk);
        const auto input = testsupport::noise (kLength, 3, 0.2f);
        auto a = input, b = input;
        processInPlace (*whole, a, { kLength });
        // The parentheses matter: this is 100 blocks of 100 samples, while braces would give a
        // list of just two sizes.
        processInPlace (*pieces, b, std::vector<int> (kLength / 100, 100));
        // std::max (worst, NaN) returns worst, so a NaN in a would slip through the loop below
        // without this check.
        ASSERT_TRUE (testsupport::allFinite (a));
        double worst = 0.0;
        for (size_t i = 0; i < a.size(); ++i)
            worst = std::max (worst, double (std::fabs (a[i] - b[i])));
        // The limit is relative to the output's peak, 80 dB below it. For a nearly silent output
        // the floor of 1e-3 keeps it at 1e-7 instead of letting it shrink to nothing.
        EXPECT_LT (worst, 1e-4 * std::max (testsupport::peak (a), 1e-3));
    }
}

// Parameter changes and any block length, also past the scratch size, allocate nothing.
TEST (Preamps, ProcessingNeverAllocates)
{
    for (const char* id : kPreampIds)
    {
        SCOPED_TRACE (id);
        auto fx = create (id);
        fx->powerOn (true);
        std::vector<float> signal = testsupport::noise (40000, 4, 0.3f);
        // Runs before counting starts, so the count covers a block that is already in use.
        processInPlace (*fx, signal, { 512, 512 });

        // Built before the counter because the vector itself allocates. kMaxChunk + 1 is the
        // smallest length that exceeds the scratch.
        const std::vector<int> blockSizes { 1, 17, 128, 1000, PreampBase::kMaxChunk + 1, 9000 };
        testsupport::AllocationCounter allocations;
        // The defaults are all 0 or 0.5, so both values change every parameter. 0.001 also selects
        // a tube type where an even index is a tube parameter.
        for (int32_t index = 0; index < fx->getNumParameters(); ++index)
            fx->setParameter (index, index % 2 == 0 ? 0.001f : 0.8f);
        processInPlace (*fx, signal, blockSizes);
        // Read before the finiteness check, so the count covers just the parameter changes and the
        // processing.
        EXPECT_EQ (allocations.count(), 0);
        EXPECT_TRUE (testsupport::allFinite (signal));
    }
}
