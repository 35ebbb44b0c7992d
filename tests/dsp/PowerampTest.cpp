// The gain staging, texts and smoothing of the four designer power amps.

#include "FxHarness.h"
#include "TestSignals.h"

#include "effects/designer/zuntPoweramp.h"
#include "effects/designer/zuntPowerampCrunch.h"
#include "effects/designer/zuntPowerampGlassy.h"
#include "effects/designer/zuntPowerampMetal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>

using namespace DSPLib;

namespace
{
using MakeFx = std::function<std::unique_ptr<PowerampBase>()>;

// The case tables hold factories instead of blocks, so a case can build as many new blocks as it
// needs and no state leaks from one case into the next. The lambda's std::unique_ptr<T> converts
// to the base pointer that MakeFx returns.
template <typename T>
MakeFx make()
{
    return [] { return std::make_unique<T>(); };
}

/** Parameter writes reach the DSP state at the next block; one sample is enough. */
void applyPending (PowerampBase& fx)
{
    // This counts as a full block, so it also moves the per-block peak smoothing on by one step.
    testsupport::processMono (fx, { 0.0f }, 1);
}

/** A new voicing with parameter index written as x and applied. */
std::unique_ptr<PowerampBase> madeWith (const MakeFx& makeFx, int index, float x)
{
    auto fx = makeFx();
    fx->setParameter (index, x);
    applyPending (*fx);
    return fx;
}

// Amplitude decibels, computed in double and narrowed once at the end: 14 + 3 = 17 dB gives about
// 7.08.
float dbToGain (double dB) { return float (std::pow (10.0, dB / 20.0)); }

// Power-tube curve rows are told apart by their b2 coefficient.
constexpr float kRowB2[] = { 1.662f, 1.3620616f, 1.962f, 3.162f };

// The position in kRowB2 is the row number used in the case tables: 0 is EL 84, 1 is EL 34, 2 is
// 6L6GB and 3 is 6V6GT. The exact comparison needs b2 to reach the curve unaltered. An unknown
// curve gives -1, which no case expects, so the caller's check fails.
int powerTubeRow (const AudioNonLinearCurve& curve)
{
    for (int row = 0; row < 4; ++row)
        if (curve.getCoefficients().b2 == kRowB2[row])
            return row;
    return -1;
}

/** The preamp-tube rows by their a1 coefficient. */
int preampTubeRow (const AudioNonLinearCurve& curve)
{
    // Matched exactly, like the power-tube rows, with -1 for a curve that is none of the three.
    const float a1 = curve.getCoefficients().a1;
    return a1 == -1.7458496f ? 0 : a1 == -1.5f ? 1 : a1 == -1.3f ? 2 : -1;
}
} // namespace

// What a new block of each voicing starts as.
struct StartingState
{
    const char* label;
    MakeFx makeFx;
    // The same control sits at a different index in different voicings, so each case carries its
    // own indices along with the texts.
    int topologyIndex;
    const wchar_t* topologyText;
    float phaseInverterDb;
    float powerTubeDb;
    float outputLevel;
    bool twoTubes;
    // Sum of what the drive controls contribute at their defaults. The glassy and crunch voicings
    // start away from 0 dB because their trade control already shifts drive at its middle
    // position.
    float tubeInputDriveDb;
    float tubeOutputDriveDb;
    // Targets include the power tube's own share. For the standard voicing the high peak is 1 dB
    // from the resonance controls plus 3 dB from the EL 84, giving 4 dB.
    float lowPeakTargetDb;
    float highPeakTargetDb;
    int presenceIndex;
    const wchar_t* presenceText;
};

// No parameter is written and no block is processed before the checks, so construction alone has
// to bring the topology, curves, gains and texts into line with the defaults.
TEST (Poweramp, NewBlocksStartWithTheirVoicingsStaging)
{
    const StartingState cases[] {
        { "standard", make<zuntPoweramp>(), 0, L"Topology: Push Pull", -3.0f, 14.0f, 0.4f, true, 0.0f, 0.0f, 3.0f, 4.0f, 11, L"5.0" },
        { "glassy", make<zuntPowerampGlassy>(), 1, L"Topology: Split Load", 0.0f, 12.0f, 1.0f, false, -1.5f, 2.5f, 4.5f, 4.5f, 7, L"Presence: Vintage" },
        { "crunch", make<zuntPowerampCrunch>(), 1, L"Topology: CLASS AB", -3.0f, 14.0f, 0.4f, true, -1.5f, 4.0f, 2.25f, 4.5f, 9, L"Presence: Vintage" },
        { "metal", make<zuntPowerampMetal>(), 0, L"Topology: Class AB", -3.0f, 14.0f, 0.4f, true, 0.0f, 0.0f, 4.5f, 6.0f, 6, L"5.0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto fx = c.makeFx();
        EXPECT_EQ (fx->getParameterText (c.topologyIndex), c.topologyText);
        EXPECT_EQ (fx->getParameterText (c.presenceIndex), c.presenceText);
        EXPECT_FALSE (fx->isPresenceActive());

        EXPECT_EQ (fx->getTopology().phaseInverterDb, c.phaseInverterDb);
        EXPECT_EQ (fx->getTopology().powerTubeDb, c.powerTubeDb);
        EXPECT_EQ (fx->getOutputLevel(), c.outputLevel);
        EXPECT_EQ (fx->getTopology().twoTubes, c.twoTubes);
        EXPECT_FLOAT_EQ (fx->getDrive().tubeInputDb, c.tubeInputDriveDb);
        EXPECT_FLOAT_EQ (fx->getDrive().tubeOutputDb, c.tubeOutputDriveDb);
        EXPECT_FLOAT_EQ (fx->getLowPeakTargetDb(), c.lowPeakTargetDb);
        EXPECT_FLOAT_EQ (fx->getHighPeakTargetDb(), c.highPeakTargetDb);

        // Power tube "EL 84" (curve row 0) at operating point 0.1, behind a re-centred 12AX7.
        EXPECT_STREQ (fx->getPowerTube().text, L"Tube Type: EL 84");
        EXPECT_EQ (powerTubeRow (fx->getTube1()), 0);
        // The glassy voicing starts with a single tube, yet its second curve must carry the same
        // row and gains as the first.
        EXPECT_EQ (powerTubeRow (fx->getTube2()), 0);
        EXPECT_FLOAT_EQ (fx->getTube1().getInputOffset(), 0.1f);
        EXPECT_EQ (preampTubeRow (fx->getPhaseInverter()), 0);
        EXPECT_NEAR (fx->getPhaseInverter().getCoefficients().a0, 0.23567654f, 1e-7);
        EXPECT_FLOAT_EQ (fx->getInputVoicing().getKnob(), 0.5f);

        // Every gain finite and as the staging says (EL 84 adds +3 dB to both tube inputs).
        EXPECT_FLOAT_EQ (fx->getPhaseInverter().getInputGain(), dbToGain (c.phaseInverterDb));
        EXPECT_FLOAT_EQ (fx->getPhaseInverter().getOutputGain(), 1.0f);
        for (const AudioNonLinearCurve* tube : { &fx->getTube1(), &fx->getTube2() })
        {
            // The decibel terms of topology, tube type and drive are added before the one
            // conversion to a gain. For the glassy voicing that is 12 + 3 - 1.5 = 13.5 dB, a gain
            // of about 4.73.
            EXPECT_FLOAT_EQ (tube->getInputGain(), dbToGain (c.powerTubeDb + 3.0 + c.tubeInputDriveDb));
            EXPECT_FLOAT_EQ (tube->getOutputGain(), dbToGain (c.tubeOutputDriveDb));
        }
    }
}

// One position of a voicing's topology control: x is the raw parameter value, and the remaining
// fields are what the block must report once the write has been applied.
struct TopologyCase
{
    const char* label;
    MakeFx makeFx;
    int index;
    float x;
    const wchar_t* text;
    float phaseInverterDb;
    float powerTubeDb;
    // A linear factor, unlike the two decibel terms before it. It is checked on its own and takes
    // no part in the tube gains.
    float outputLevel;
    bool twoTubes;
};

TEST (Poweramp, TopologySetsTextTermsAndTubeCount)
{
    // The values lie inside the ranges of the control, except the two metal cases, which take its
    // ends. The glassy voicing needs the extra case at 0.65 because its tube count and its staging
    // do not change at the same value.
    const TopologyCase cases[] {
        { "standard 0.2", make<zuntPoweramp>(), 0, 0.2f, L"Topology: Single Ended", -3.0f, 14.0f, 0.8f, false },
        { "standard 0.45", make<zuntPoweramp>(), 0, 0.45f, L"Topology: Split Load", -5.0f, 12.0f, 1.0f, false },
        { "standard 0.6", make<zuntPoweramp>(), 0, 0.6f, L"Topology: Push Pull", -3.0f, 14.0f, 0.4f, true },
        { "standard 0.8", make<zuntPoweramp>(), 0, 0.8f, L"Topology: Solid State", 1.0f, 1.0f, 1.0f, true },
        { "glassy 0.2", make<zuntPowerampGlassy>(), 1, 0.2f, L"Topology: Single Ended", 0.0f, 14.0f, 0.8f, false },
        // Reads and is staged as split load, but already runs two tubes in push-pull.
        { "glassy 0.65", make<zuntPowerampGlassy>(), 1, 0.65f, L"Topology: Split Load", 0.0f, 12.0f, 1.0f, true },
        { "glassy 0.75", make<zuntPowerampGlassy>(), 1, 0.75f, L"Topology: Push Pull", 0.0f, 14.0f, 0.4f, true },
        { "crunch 0.49", make<zuntPowerampCrunch>(), 1, 0.49f, L"Topology: CLASS A", -5.0f, 12.0f, 1.0f, false },
        { "metal 0", make<zuntPowerampMetal>(), 0, 0.0f, L"Topology: Class A", -5.0f, 12.0f, 1.0f, false },
        { "metal 1", make<zuntPowerampMetal>(), 0, 1.0f, L"Topology: Class AB", -3.0f, 14.0f, 0.4f, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto fx = madeWith (c.makeFx, c.index, c.x);
        EXPECT_EQ (fx->getParameterText (c.index), c.text);
        EXPECT_EQ (fx->getTopology().phaseInverterDb, c.phaseInverterDb);
        EXPECT_EQ (fx->getTopology().powerTubeDb, c.powerTubeDb);
        EXPECT_EQ (fx->getOutputLevel(), c.outputLevel);
        EXPECT_EQ (fx->getTopology().twoTubes, c.twoTubes);
        // The 3.0 is the share of the default EL 84. The drive is read back from the block because
        // it differs between voicings: glassy at 0.75 gives 14 + 3 - 1.5 = 15.5 dB, a gain of
        // about 5.96.
        EXPECT_FLOAT_EQ (fx->getTube1().getInputGain(),
                         dbToGain (c.powerTubeDb + 3.0 + fx->getDrive().tubeInputDb));
    }
}

// The taper type is only looked at when the level is applied. The test therefore follows one
// stored level of 0.5 through changes of type and watches when its target moves.
TEST (Poweramp, TaperTypeShapesTheLevelFromItsNextSetting)
{
    zuntPoweramp fx;
    EXPECT_FLOAT_EQ (fx.getLevelTaper().target, 0.5f); // type 6, linear

    fx.setParameter (zuntPoweramp::kTaperType, 0.6f);
    applyPending (fx);
    EXPECT_FLOAT_EQ (fx.getLevelTaper().target, 0.5f); // the level is not re-shaped yet

    // A sample-rate change re-applies every parameter in order, the level after the taper type.
    fx.updateSampleRate();
    // The level is still stored as 0.5; the law chosen by 0.6 maps it to about 0.296 where the
    // linear law gives 0.5.
    EXPECT_NEAR (fx.getLevelTaper().target, 0.29624, 1e-5);

    // 0.59 still selects the linear law and 0.6 does not, so the pair brackets the switching
    // point. The level has to be written again, even with the same value, or the target would stay
    // at 0.29624.
    fx.setParameter (zuntPoweramp::kTaperType, 0.59f);
    fx.setParameter (zuntPoweramp::kLevel, 0.5f);
    applyPending (fx);
    EXPECT_FLOAT_EQ (fx.getLevelTaper().target, 0.5f);

    // The other voicings keep the default law.
    EXPECT_NEAR (zuntPowerampGlassy().getLevelTaper().target, 0.29624, 1e-5);
    EXPECT_NEAR (zuntPowerampMetal().getLevelTaper().target, 0.29624, 1e-5);
}

// One tube choice with the terms it brings. The decibel fields hold the tube's share alone; the
// test adds the shares of topology, drive and resonance that the voicing already has.
struct PowerTubeCase
{
    const char* label;
    MakeFx makeFx;
    int index;
    // The choices sit at tiny steps of 0.001 near zero, so a default of 0.5 is far past them and
    // reads as EL 84.
    float x;
    const wchar_t* text;
    int curveRow;
    float tubeInputDb;
    float tubeOutputDb;
    float lowPeakAddDb;
    float highPeakAddDb;
};

TEST (Poweramp, PowerTubeChoiceLoadsItsRowAndTerms)
{
    // The value 0.0012 shows the two ways of reading the control: the standard voicing finds no
    // choice at exactly that value and falls back to EL 84, while the crunch voicing places it in
    // the 6V6GT range.
    const PowerTubeCase cases[] {
        { "standard 0", make<zuntPoweramp>(), 4, 0.0f, L"Tube Type: 6L6GB", 2, 0.0f, 0.0f, 0.0f, 0.0f },
        { "standard 0.001", make<zuntPoweramp>(), 4, 0.001f, L"Tube Type: 6V6GT", 3, 3.0f, -3.0f, 0.0f, -3.0f },
        { "standard 0.002", make<zuntPoweramp>(), 4, 0.002f, L"Tube Type: EL 34", 1, 3.0f, 0.0f, 3.0f, 3.0f },
        { "standard 0.0012", make<zuntPoweramp>(), 4, 0.0012f, L"Tube Type: EL 84", 0, 3.0f, 0.0f, 0.0f, 3.0f },
        { "glassy 0.002", make<zuntPowerampGlassy>(), 0, 0.002f, L"Tube Type: EL 34", 1, 3.0f, 0.0f, 3.0f, 3.0f },
        { "metal 0.001", make<zuntPowerampMetal>(), 2, 0.001f, L"Tube Type: 6V6GT", 3, 3.0f, -3.0f, 0.0f, -3.0f },
        // The crunch voicing reads ranges around the choice values.
        { "crunch 0.0004", make<zuntPowerampCrunch>(), 0, 0.0004f, L"Tube Type: 6L6GB", 2, 0.0f, 0.0f, 0.0f, 0.0f },
        { "crunch 0.0012", make<zuntPowerampCrunch>(), 0, 0.0012f, L"Tube Type: 6V6GT", 3, 3.0f, -3.0f, 0.0f, -3.0f },
        { "crunch 0.0024", make<zuntPowerampCrunch>(), 0, 0.0024f, L"Tube Type: EL 34", 1, 3.0f, 0.0f, 3.0f, 3.0f },
        { "crunch 0.0049", make<zuntPowerampCrunch>(), 0, 0.0049f, L"Tube Type: EL 84", 0, 3.0f, 0.0f, 0.0f, 3.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto fx = c.makeFx();
        // Taken before the write, while the default tube is loaded, to isolate the resonance
        // share. For the standard voicing this leaves 3 - 0 = 3 dB low and 4 - 3 = 1 dB high, so
        // an EL 34 must then give targets of 6 and 4 dB.
        const float lowResonanceDb = fx->getLowPeakTargetDb() - fx->getPowerTube().lowPeakAddDb;
        const float highResonanceDb = fx->getHighPeakTargetDb() - fx->getPowerTube().highPeakAddDb;
        fx->setParameter (c.index, c.x);
        applyPending (*fx);
        EXPECT_EQ (fx->getParameterText (c.index), c.text);
        EXPECT_EQ (powerTubeRow (fx->getTube1()), c.curveRow);
        EXPECT_EQ (powerTubeRow (fx->getTube2()), c.curveRow);
        const auto& staging = fx->getTopology();
        const auto& drive = fx->getDrive();
        for (const AudioNonLinearCurve* tube : { &fx->getTube1(), &fx->getTube2() })
        {
            // Topology and drive must survive the tube change. A 6V6GT in the crunch voicing gets
            // 14 + 3 - 1.5 = 15.5 dB at the input and -3 + 4 = 1 dB at the output.
            EXPECT_FLOAT_EQ (tube->getInputGain(), dbToGain (staging.powerTubeDb + c.tubeInputDb + drive.tubeInputDb));
            EXPECT_FLOAT_EQ (tube->getOutputGain(), dbToGain (c.tubeOutputDb + drive.tubeOutputDb));
        }
        EXPECT_FLOAT_EQ (fx->getLowPeakTargetDb(), c.lowPeakAddDb + lowResonanceDb);
        EXPECT_FLOAT_EQ (fx->getHighPeakTargetDb(), c.highPeakAddDb + highResonanceDb);
    }
}

TEST (Poweramp, PhaseInverterTubeIsChosenByValueButReportedByPowerTubeName)
{
    struct Case
    {
        const char* label;
        MakeFx makeFx;
        int index;
        float x;
        int row;
        const wchar_t* text;
    };
    // Values 0 and 0.5 load the same inverter row but read as 6L6GB and EL 84, so the text cannot
    // serve to tell which curve is in use. The row is checked separately through its coefficients.
    const Case cases[] {
        { "standard 0.001", make<zuntPoweramp>(), 3, 0.001f, 1, L"Tube Type: 6V6GT" },
        { "standard 0.5", make<zuntPoweramp>(), 3, 0.5f, 0, L"Tube Type: EL 84" },
        { "metal 0.002", make<zuntPowerampMetal>(), 1, 0.002f, 2, L"Tube Type: EL 34" },
        { "metal 0", make<zuntPowerampMetal>(), 1, 0.0f, 0, L"Tube Type: 6L6GB" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto fx = madeWith (c.makeFx, c.index, c.x);
        EXPECT_EQ (fx->getParameterText (c.index), c.text);
        const AudioNonLinearCurve& inverter = fx->getPhaseInverter();
        EXPECT_EQ (preampTubeRow (inverter), c.row);
        // Re-centred at its offset: silence stays silent.
        EXPECT_FLOAT_EQ (inverter.getInputOffset(), 0.12328f);
        std::vector<float> silence (4, 0.0f);
        // A copy is processed, so the probe leaves the block's own curve untouched.
        AudioNonLinearCurve probe = inverter;
        probe.processPolynomial (silence.data(), silence.data(), 4);
        EXPECT_NEAR (silence[0], 0.0f, 1e-6);
    }
}

// Each case moves one control and leaves the others at their defaults, which add 0 dB in the
// standard and metal voicings. The expected values are the totals over all drive controls.
TEST (Poweramp, DriveControlsMoveTheTubeGains)
{
    struct Case
    {
        const char* label;
        MakeFx makeFx;
        int index;
        float x;
        float phaseInverterDb;
        float tubeInputDb;
        float tubeOutputDb;
        const wchar_t* text;
    };
    // The ends of the trade controls and their starting state lie on straight lines. For glassy
    // the input term is 3 - 9x and the output term -3.5 + 12x, which at 0.5 gives the -1.5 and 2.5
    // dB a new block starts with. Crunch shares the input line, but its output rises by 15 dB.
    const Case cases[] {
        // Power drive and trim both add to the tube inputs; the phase-inverter drive to the inverter.
        { "standard power drive 1", make<zuntPoweramp>(), 5, 1.0f, 0.0f, 9.0f, 0.0f, L"10.0" },
        { "standard inverter drive 0", make<zuntPoweramp>(), 6, 0.0f, -6.0f, 0.0f, 0.0f, L"-6.0dB" },
        { "standard trim 1", make<zuntPoweramp>(), 7, 1.0f, 0.0f, 6.0f, 0.0f, L"6.0dB" },
        // The trade controls take drive from the tube inputs and give it to their outputs.
        { "glassy trade 0", make<zuntPowerampGlassy>(), 3, 0.0f, 0.0f, 3.0f, -3.5f, L"0.0" },
        { "glassy trade 1", make<zuntPowerampGlassy>(), 3, 1.0f, 0.0f, -6.0f, 8.5f, L"10.0" },
        { "crunch trade 0", make<zuntPowerampCrunch>(), 3, 0.0f, 0.0f, 3.0f, -3.5f, L"1.0" },
        { "crunch trade 1", make<zuntPowerampCrunch>(), 3, 1.0f, 0.0f, -6.0f, 11.5f, L"11.0" },
        { "metal power drive 0", make<zuntPowerampMetal>(), 4, 0.0f, 0.0f, -9.0f, 0.0f, L"0.0" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto fx = madeWith (c.makeFx, c.index, c.x);
        EXPECT_EQ (fx->getParameterText (c.index), c.text);
        EXPECT_FLOAT_EQ (fx->getDrive().phaseInverterDb, c.phaseInverterDb);
        EXPECT_FLOAT_EQ (fx->getDrive().tubeInputDb, c.tubeInputDb);
        EXPECT_FLOAT_EQ (fx->getDrive().tubeOutputDb, c.tubeOutputDb);
        const auto& topology = fx->getTopology();
        // Standard with inverter drive 0 gives -3 - 6 = -9 dB, a gain of about 0.355.
        EXPECT_FLOAT_EQ (fx->getPhaseInverter().getInputGain(), dbToGain (topology.phaseInverterDb + c.phaseInverterDb));
        EXPECT_FLOAT_EQ (fx->getTube1().getInputGain(), dbToGain (topology.powerTubeDb + 3.0 + c.tubeInputDb));
        EXPECT_FLOAT_EQ (fx->getTube2().getOutputGain(), dbToGain (c.tubeOutputDb));
    }
}

// The shelf state and the text are separate results and have to be checked separately: glassy
// reads Vintage at both 0.5 and 0.51 but is active only at the latter.
TEST (Poweramp, PresenceSwitchesTheShelfAndReportsItself)
{
    struct Case
    {
        const char* label;
        MakeFx makeFx;
        int index;
        float x;
        bool active;
        const wchar_t* text;
    };
    // The middle value leaves the shelf off in all four voicings. Standard and metal switch it on
    // below the middle, glassy and crunch above it.
    const Case cases[] {
        { "standard 0.4", make<zuntPoweramp>(), 11, 0.4f, true, L"Presence: Vintage" },
        { "standard 0.5", make<zuntPoweramp>(), 11, 0.5f, false, L"5.0" },
        { "standard 0.6", make<zuntPoweramp>(), 11, 0.6f, false, L"Presence: Modern" },
        { "glassy 0.4", make<zuntPowerampGlassy>(), 7, 0.4f, false, L"Presence: Modern" },
        { "glassy 0.5", make<zuntPowerampGlassy>(), 7, 0.5f, false, L"Presence: Vintage" },
        { "glassy 0.51", make<zuntPowerampGlassy>(), 7, 0.51f, true, L"Presence: Vintage" },
        { "crunch 0.5", make<zuntPowerampCrunch>(), 9, 0.5f, false, L"Presence: Vintage" },
        { "crunch 1", make<zuntPowerampCrunch>(), 9, 1.0f, true, L"Presence: Vintage" },
        { "metal 0", make<zuntPowerampMetal>(), 6, 0.0f, true, L"Resonate: Normal" },
        { "metal 0.5", make<zuntPowerampMetal>(), 6, 0.5f, false, L"5.0" },
        { "metal 1", make<zuntPowerampMetal>(), 6, 1.0f, false, L"Resonate: Push" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto fx = madeWith (c.makeFx, c.index, c.x);
        EXPECT_EQ (fx->isPresenceActive(), c.active);
        EXPECT_EQ (fx->getParameterText (c.index), c.text);
    }
}

TEST (Poweramp, ResonanceControlsSetThePeakTargets)
{
    struct Setting
    {
        int index;
        float x;
    };
    // A case may need several writes, since a peak's target depends on both a voicing switch and a
    // depth. The crunch voicing has such a pair for each peak, where the standard one drives both
    // peaks from a single pair.
    struct Case
    {
        const char* label;
        MakeFx makeFx;
        std::vector<Setting> settings;
        float lowPeakTargetDb;
        float highPeakTargetDb;
    };
    // Power tube "EL 84" throughout: low-peak add 0 dB, high-peak add +3 dB.
    const Case cases[] {
        { "standard push, depth 1", make<zuntPoweramp>(), { { 12, 1.0f }, { 14, 1.0f } }, 9.0f, 9.0f },
        { "standard normal at 0.5, depth 1", make<zuntPoweramp>(), { { 12, 0.5f }, { 14, 1.0f } }, 6.0f, 5.0f },
        { "standard depth 0", make<zuntPoweramp>(), { { 14, 0.0f } }, 0.0f, 3.0f },
        { "glassy depth 1", make<zuntPowerampGlassy>(), { { 8, 1.0f } }, 9.0f, 6.0f },
        { "crunch low push", make<zuntPowerampCrunch>(), { { 5, 1.0f }, { 6, 1.0f } }, 12.0f, 4.5f },
        { "crunch high normal", make<zuntPowerampCrunch>(), { { 7, 0.0f }, { 8, 1.0f } }, 2.25f, 6.0f },
        { "crunch high push", make<zuntPowerampCrunch>(), { { 7, 1.0f }, { 8, 1.0f } }, 2.25f, 15.0f },
        { "metal depths 1", make<zuntPowerampMetal>(), { { 9, 1.0f }, { 10, 1.0f } }, 9.0f, 9.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto fx = c.makeFx();
        for (const auto& s : c.settings)
            fx->setParameter (s.index, s.x);
        applyPending (*fx);
        EXPECT_FLOAT_EQ (fx->getLowPeakTargetDb(), c.lowPeakTargetDb);
        EXPECT_FLOAT_EQ (fx->getHighPeakTargetDb(), c.highPeakTargetDb);
    }

    // The voicing switch of the crunch peaks reports itself like the standard one.
    zuntPowerampCrunch crunch;
    // The texts are read straight after the writes, with no block in between, so they must follow
    // the stored value and not the DSP state.
    for (auto [x, text] : { std::pair { 0.4f, L"Resonate: Normal" }, { 0.5f, L"5.0" }, { 0.6f, L"Resonate: Push" } })
    {
        crunch.setParameter (zuntPowerampCrunch::kLowResonanceVoicing, x);
        crunch.setParameter (zuntPowerampCrunch::kHighResonanceVoicing, x);
        EXPECT_EQ (crunch.getParameterText (zuntPowerampCrunch::kLowResonanceVoicing), text);
        EXPECT_EQ (crunch.getParameterText (zuntPowerampCrunch::kHighResonanceVoicing), text);
    }
}

// Targets jump as soon as a write is applied, while the peak gains glide towards them by block.
// The test first checks the jump and then the glide.
TEST (Poweramp, PeakGainsCoverOnePercentOfTheRemainingDistancePerBlock)
{
    zuntPoweramp fx;
    fx.setParameter (zuntPoweramp::kResonanceVoicing, 1.0f); // push: kLow 9, kHigh 6
    fx.setParameter (zuntPoweramp::kResonanceDepth, 0.0f);
    testsupport::powerOnAndSettle (fx, 1);
    const float lowBefore = fx.getLowPeakTargetDb();
    const float highBefore = fx.getHighPeakTargetDb();

    fx.setParameter (zuntPoweramp::kResonanceDepth, 1.0f);
    applyPending (fx); // one block of smoothing towards the new targets
    // With the push voicing, going from depth 0 to 1 adds the full 9 and 6 dB. The tube's share is
    // in both readings and cancels out.
    EXPECT_FLOAT_EQ (fx.getLowPeakTargetDb() - lowBefore, 9.0f);
    EXPECT_FLOAT_EQ (fx.getHighPeakTargetDb() - highBefore, 6.0f);

    // Read after applyPending, whose block has already taken one step towards the new targets; the
    // 50 steps below are counted from here.
    const float low0 = fx.getLowPeak().getPeakGain();
    const float high0 = fx.getHighPeak().getPeakGain();
    const auto input = testsupport::noise (64 * 50, 3);
    testsupport::processMono (fx, input, 64); // 50 more blocks
    // Each block leaves 99 % of the distance, so 50 blocks leave 0.99^50, about 0.605, and cover
    // about 0.395. The step depends on the number of blocks and not on their length, so changing
    // the block size of 64 means changing the input length too.
    const double covered = 1.0 - std::pow (0.99, 50);
    EXPECT_NEAR (fx.getLowPeak().getPeakGain(), low0 + (fx.getLowPeakTargetDb() - low0) * covered, 1e-4);
    EXPECT_NEAR (fx.getHighPeak().getPeakGain(), high0 + (fx.getHighPeakTargetDb() - high0) * covered, 1e-4);
}

TEST (Poweramp, CountsAndDefaultsMatchTheirTables)
{
    const std::pair<MakeFx, int32_t> cases[] {
        { make<zuntPoweramp>(), 15 },
        { make<zuntPowerampGlassy>(), 10 },
        { make<zuntPowerampCrunch>(), 13 },
        { make<zuntPowerampMetal>(), 11 },
    };
    for (const auto& [makeFx, count] : cases)
    {
        auto fx = makeFx();
        // The four counts differ, so the count is enough to name the voicing in a failure message.
        SCOPED_TRACE (count);
        // Stops here on a wrong count, because the loop and the check past the end both rely on
        // it.
        ASSERT_EQ (fx->getNumParameters(), count);
        for (int32_t i = 0; i < count; ++i)
        {
            EXPECT_EQ (fx->getParameter (i), 0.5f) << i;
            EXPECT_EQ (fx->getParameterName (i), std::to_wstring (i));
        }
        // An index past the table stores nothing.
        fx->setParameter (count, 0.7f);
        // Reading past the table gives 0, which differs from both the 0.7 just written and the
        // default of 0.5.
        EXPECT_EQ (fx->getParameter (count), 0.0f);
    }
}

// Compares a block whose unused controls have been moved with a twin that was left alone. Both are
// built and settled in the same way, so a difference in the output can only come from those
// writes.
TEST (Poweramp, UnusedParametersAreOnlyStoredAndShownAsKnobs)
{
    struct Case
    {
        const char* label;
        MakeFx makeFx;
        std::vector<int> unused;
    };
    const Case cases[] {
        { "standard", make<zuntPoweramp>(), { 8, 9 } },
        { "glassy", make<zuntPowerampGlassy>(), { 4, 9 } },
        { "crunch", make<zuntPowerampCrunch>(), { 11, 12 } },
        { "metal", make<zuntPowerampMetal>(), { 8 } },
    };
    const auto input = testsupport::sine (440.0, 44100.0, 2048, 0.5);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        auto reference = c.makeFx();
        auto fx = c.makeFx();
        testsupport::powerOnAndSettle (*reference, 1);
        testsupport::powerOnAndSettle (*fx, 1);
        for (int index : c.unused)
        {
            // Far from the default of 0.5, so that an effect on the sound would show. The text is
            // the value times ten with one decimal.
            fx->setParameter (index, 0.93f);
            EXPECT_FLOAT_EQ (fx->getParameter (index), 0.93f);
            EXPECT_EQ (fx->getParameterText (index), L"9.3");
        }
        // The writes would reach the DSP state within these 16 blocks of 128 samples. The outputs
        // must match exactly, not just within a tolerance.
        EXPECT_EQ (testsupport::processMono (*fx, input, 128), testsupport::processMono (*reference, input, 128));
    }
}
