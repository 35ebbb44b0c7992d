/*
 * Runs a tube power section whose voicing arrives as a table of rows and a set of rules.
 * applyParameter looks up the row of an index and changes levels, tubes or filters through the
 * setters. Topology, tube and drive changes end in updateGains, which recomputes the stage gains
 * from the stored dB terms, so the order of those changes does not affect the gains. Audio passes
 * from processChannels through the control grid to processStep and processOversampled. The
 * constructor leaves the rate-dependent parts and the parameters untouched, so initialise has to
 * follow it.
 */
#include "PowerampBase.h"
#include "framework/SampleRate.h"

#include "DesignerTaper.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** The input voicing of every designer power amp. */
    constexpr DesignerTaper::Voicing kVoicing { {
        { 0.59199f, 0.59199f, 0.59199f, 100.0f, 3020.0f },
        { 0.45555f, 0.639549f, 0.639549f, 100.0f, 3000.0f },
        { 0.463177f, 0.739176f, 0.739176f, 260.0f, 3000.0f },
        { 0.46f, 0.573096f, 1.4931f, 110.0f, 860.0f },
        { 0.447889f, 1.73589f, 2.10389f, 440.0f, 2840.0f },
    } };

    // Both power tubes load the same curve row. The blocks print their own tube names.
    const PowerampBase::PowerTube kPowerTubes[] {
        // text, curve row, low-peak add, high-peak add, tube-1 in, tube-2 in, tube-1 out, tube-2 out
        { L"Tube Type: 6L6GB", 2, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f },
        { L"Tube Type: 6V6GT", 3, 0.0f, -3.0f, 3.0f, 3.0f, -3.0f, -3.0f },
        { L"Tube Type: EL 34", 1, 3.0f, 3.0f, 3.0f, 3.0f, 0.0f, 0.0f },
        { L"Tube Type: EL 84", 0, 0.0f, 3.0f, 3.0f, 3.0f, 0.0f, 0.0f },
    };
    constexpr int32_t kNumPowerTubeChoices = 3; // the last row takes every other value

    constexpr int32_t kNumPhaseInverterTubes = 3; // 12AX7, 12AT7, 12AU7

    /** Words above and below 0.5; the "%1.1f" of x·10 form at exactly 0.5. */
    std::wstring threeWayText (float x, const wchar_t* above, const wchar_t* below)
    {
        if (x > 0.5f)
            return above;
        if (x < 0.5f)
            return below;
        // At exactly 0.5 this reads 5.0; a NaN fails both comparisons and lands here too.
        return formatText (L"%1.1f", x * 10.0f);
    }

    // Phase-inverter and power-tube settings of construction.
    constexpr float kPhaseInverterOffset = 0.12328f;
    constexpr int32_t kInitialPowerTubeRow = 1;
    constexpr float kInitialPowerTubeOffset = 0.205f;

    // Negative, so switching the shelf in cuts the highs, to a factor of about 0.546.
    constexpr float kPresenceShelfDb = -5.25f;
    constexpr float kPresenceShelfHz = 2270.0f;
    constexpr float kPresenceShelfSlope = 2.0f; // S = 0.5
    constexpr float kDcBlockerHz = 20.0f;
    constexpr float kLowPeakHz = 92.0f;
    constexpr float kLowPeakQ = 1.0f;
    constexpr float kHighPeakHz = 4000.0f;
    constexpr float kHighPeakQ = 0.5f;
} // namespace

// Keeps the row pointer and a reference to the rules without copying either, so both must outlive
// the block.
PowerampBase::PowerampBase (ParameterTable table, const Row* voicingRows, const Rules& voicingRules)
    : FxCommon (table), rows (voicingRows), rules (voicingRules)
{
    lowResonance.multiplier = rules.normal.low;
    highResonance.multiplier = rules.normal.high;

    phaseInverter.setInputGain (1.0f);
    phaseInverter.setOutputGain (1.0f);
    phaseInverter.setInputOffset (kPhaseInverterOffset);
    // The tube choice re-centres the curve at its current offset, so the offset has to be set
    // first.
    phaseInverter.setTubeType (0);

    for (AudioNonLinearCurve* tube : { &tube1, &tube2 })
    {
        tube->setPowerTubeType (kInitialPowerTubeRow);
        tube->setInputOffset (kInitialPowerTubeOffset);
        // 30 dB is a factor of about 31.6, in force until updateGains first runs.
        tube->setInputGain (DesignerTaper::dbToGain (30.0));
        tube->setOutputGain (1.0f);
    }

    // Each stream holds one control step at the raised rate. Nothing resizes them while audio
    // runs, so processStep must not be given more than ControlGrid::kStep samples.
    driveStream.resize (kFactor * ControlGrid::kStep);
    invertedStream.resize (kFactor * ControlGrid::kStep);
}

void PowerampBase::initialise()
{
    onSampleRateChanged();
    // The pass above may have set a level through a topology row at value 0; this takes it back to
    // 1 before the defaults are applied.
    outputLevel = 1.0f;
    applyDefaults();
}

void PowerampBase::onSampleRateChanged()
{
    const float fs = getSampleRate();

    antiAliasUp.setFactor (kFactor, fs);
    antiAliasDown.setFactor (kFactor, fs);

    // Computed from the crossovers at whatever rate runs, so no rate is left without a voicing.
    voicingTable = DesignerTaper::voicingTable (kVoicing, fs);
    inputVoicing.setTable (&voicingTable);

    presenceShelf.setHighShelf (kPresenceShelfDb, belowNyquist (kPresenceShelfHz, fs), kPresenceShelfSlope, fs);

    dcBlockerIn.setDcBlockerFreq (kDcBlockerHz, fs);
    dcBlockerOut.setDcBlockerFreq (kDcBlockerHz, fs);
    // Designed at the block rate, run at factor × the rate: the corner lands at 20 Hz there.
    dcBlockerOversampled.setDcBlockerFreq (kDcBlockerHz / float (kFactor), fs);

    // The smoothed peak gains stay where they were; reset takes the peaks back to 0 dB.
    const float lowPeakHz = belowNyquist (kLowPeakHz, fs);
    const float highPeakHz = belowNyquist (kHighPeakHz, fs);
    lowPeak.preparePeak (lowPeakHz, kLowPeakQ, fs);
    highPeak.preparePeak (highPeakHz, kHighPeakQ, fs);
    // Starting from a new filter drops the gain and history of earlier use, so this copy is
    // designed at 0 dB, while the same call on lowPeak keeps its gliding gain.
    lowPeakAtRest = FiltBiQuad();
    lowPeakAtRest.preparePeak (lowPeakHz, kLowPeakQ, fs);
    highPeakAtRest = FiltBiQuad();
    highPeakAtRest.preparePeak (highPeakHz, kHighPeakQ, fs);

    applyAllParameters();
    grid.restart();
}

void PowerampBase::copyStateFrom (IFxCommon& source)
{
    FxCommon::copyStateFrom (source);
    // A source of another type gets the common copy only, because the cast then yields null.
    if (const auto* poweramp = dynamic_cast<const PowerampBase*> (&source))
    {
        // The stored value alone may not name the tube: a source sent 0.001 and later 0.5 still
        // runs tube 1. Sending the remembered index through choiceValue gives a value that
        // exactChoice is sure to match.
        selectPhaseInverterTube (DesignerTaper::choiceValue (poweramp->phaseInverterTube));
        // Only the target is taken over; current stays, so the level glides from where this block
        // stands.
        levelTaper.target = poweramp->levelTaper.target;
    }
}

const PowerampBase::PowerTube& PowerampBase::powerTubeForChoice (int32_t choice)
{
    // Both −1 for no match and any index past the named choices fall to the last row. A knob at
    // 0.5 matches no exact choice and so selects EL 84.
    return kPowerTubes[choice >= 0 && choice < kNumPowerTubeChoices ? choice : kNumPowerTubeChoices];
}

std::wstring PowerampBase::exactPowerTubeText (float x)
{
    return powerTubeForChoice (DesignerTaper::exactChoice (x, kNumPowerTubeChoices)).text;
}

std::wstring PowerampBase::rangePowerTubeText (float x)
{
    return powerTubeForChoice (DesignerTaper::rangeChoice (x, kNumPowerTubeChoices)).text;
}

std::wstring PowerampBase::resonanceVoicingText (float x)
{
    return threeWayText (x, L"Resonate: Push", L"Resonate: Normal");
}

std::wstring PowerampBase::modernAboveText (float x)
{
    return threeWayText (x, L"Presence: Modern", L"Presence: Vintage");
}

void PowerampBase::applyParameter (int32_t index, float x)
{
    // The row pointer carries no length, so index must already be a valid row of the voicing's
    // table.
    switch (rows[index].control)
    {
        case Control::storedOnly: break;
        case Control::topology: setTopology (rules.topologyFor (x)); break;
        // Shapes the level from its next setting on (the level follows when all are applied).
        case Control::taperType: levelTaper.setType (double (x) < 0.6 ? 6 : 3); break;
        case Control::level: levelTaper.setValue (x); break;
        case Control::phaseInverterTube: selectPhaseInverterTube (x); break;
        case Control::exactPowerTube:
            setPowerTube (powerTubeForChoice (DesignerTaper::exactChoice (x, kNumPowerTubeChoices)));
            break;
        // Differs from the exact form between choices: 0.0012 is 6V6GT here, but EL 84 by exact
        // choice.
        case Control::rangePowerTube:
            setPowerTube (powerTubeForChoice (DesignerTaper::rangeChoice (x, kNumPowerTubeChoices)));
            break;
        case Control::powerDrive:
            driveTerms.powerDriveDb = x * 18.0f - 9.0f;
            updateDrive();
            break;
        case Control::phaseInverterDrive:
            driveTerms.phaseInverterDriveDb = trimDb (x);
            updateDrive();
            break;
        case Control::powerTubeTrim:
            driveTerms.powerTubeTrimDb = trimDb (x);
            updateDrive();
            break;
        case Control::driveTrade:
            // Input is traded against output: the tube inputs go from +3 dB at 0 to −6 dB at 1,
            // while the outputs start at −3.5 dB and move by the voicing's span.
            driveTerms.tradeInputDb = (1.0f - x) * 9.0f - 6.0f;
            driveTerms.tradeOutputDb = x * rules.tradeOutputSpanDb - 3.5f;
            updateDrive();
            break;
        case Control::operatingPoint: setOperatingPoint (x); break;
        // Both presence comparisons are strict, so exactly 0.5 leaves the shelf out under either
        // rule.
        case Control::presenceBelowHalf: presenceActive = x < 0.5f; break;
        case Control::presenceAboveHalf: presenceActive = x > 0.5f; break;
        case Control::resonanceVoicing:
        {
            // Exactly 0.5 counts as normal, although resonanceVoicingText prints a number there.
            const Multipliers& m = x > 0.5f ? rules.push : rules.normal;
            lowResonance.multiplier = m.low;
            highResonance.multiplier = m.high;
            break;
        }
        case Control::lowResonanceVoicing: lowResonance.multiplier = (x > 0.5f ? rules.push : rules.normal).low; break;
        case Control::highResonanceVoicing: highResonance.multiplier = (x > 0.5f ? rules.push : rules.normal).high; break;
        case Control::resonanceDepth:
            lowResonance.depth = x;
            highResonance.depth = x;
            break;
        case Control::lowResonanceDepth: lowResonance.depth = x; break;
        case Control::highResonanceDepth: highResonance.depth = x; break;
        case Control::inputVoicing: inputVoicing.setKnob (x); break;
    }
}

void PowerampBase::setTopology (const Topology& t)
{
    topology = t;
    outputLevel = t.outputLevel;
    updateGains();
}

void PowerampBase::setPowerTube (const PowerTube& t)
{
    // The tube's peak adds need no call here: the peak targets read them from this copy at the
    // next control step.
    powerTube = t;
    tube1.setPowerTubeType (t.curveRow);
    tube2.setPowerTubeType (t.curveRow);
    updateGains();
}

void PowerampBase::updateDrive()
{
    // Each voicing has only some of the terms; the others stay 0 dB and add nothing.
    const DriveTerms& t = driveTerms;
    // Terms on the same stage add in dB: power drive at 1 gives +9 and the trim at 1 gives +6, so
    // both tube inputs rise by 15 dB.
    drive = { t.phaseInverterDriveDb, t.powerTubeTrimDb + t.powerDriveDb + t.tradeInputDb, t.tradeOutputDb };
    updateGains();
}

void PowerampBase::setOperatingPoint (float x)
{
    const float offset = DesignerTaper::operatingPoint (x);
    // Only the power tubes move; the phase inverter keeps its construction offset.
    tube1.setInputOffset (offset);
    tube2.setInputOffset (offset);
}

void PowerampBase::selectPhaseInverterTube (float x)
{
    const int32_t choice = DesignerTaper::exactChoice (x, kNumPhaseInverterTubes);
    // Without a match both the curve and the remembered index stay, so the two always name the
    // same tube.
    if (choice >= 0)
    {
        phaseInverter.setTubeType (choice); // re-centres at its offset, 0.12328
        phaseInverterTube = choice;
    }
}

void PowerampBase::updateGains()
{
    // The phase inverter's output gain stays 1.
    phaseInverter.setInputGain (DesignerTaper::dbToGain (topology.phaseInverterDb + drive.phaseInverterDb));
    // Class AB with 6V6GT and no drive gives 14 + 3 = 17 dB, an input factor of about 7.08; the
    // output trim of −3 dB gives about 0.708.
    const float tubeInputDb = topology.powerTubeDb + drive.tubeInputDb;
    tube1.setInputGain (DesignerTaper::dbToGain (tubeInputDb + powerTube.tube1InputDb));
    tube2.setInputGain (DesignerTaper::dbToGain (tubeInputDb + powerTube.tube2InputDb));
    tube1.setOutputGain (DesignerTaper::dbToGain (powerTube.tube1OutputDb + drive.tubeOutputDb));
    tube2.setOutputGain (DesignerTaper::dbToGain (powerTube.tube2OutputDb + drive.tubeOutputDb));
}

void PowerampBase::reset()
{
    for (FiltOnePole* blocker : { &dcBlockerIn, &dcBlockerOversampled, &dcBlockerOut })
        blocker->reset();
    // The target is kept, so the level rises again from zero without the parameter being
    // re-applied.
    levelTaper.current = 0.0f;
    inputVoicing.reset();
    antiAliasUp.reset();
    antiAliasDown.reset();
    presenceShelf.reset();
    // Copying the whole resting filter clears its history and gain but keeps the design for the
    // current rate; the gain then glides back to its target.
    lowPeak = lowPeakAtRest;
    highPeak = highPeakAtRest;
    grid.restart();
}

void PowerampBase::processChannels (float** in, float** out, int32_t numSamples)
{
    // Only channel 0 is read and written. The lambda's own in, out and numSamples hide the outer
    // ones.
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        grid.run (
            numSamples,
            [&] {
                // Each step covers 1 % of the remaining distance: from 0 dB towards 3 dB, the
                // first one reaches 0.03 dB.
                lowPeak.smoothPeakGain (getLowPeakTargetDb());
                highPeak.smoothPeakGain (getHighPeakTargetDb());
            },
            [&] (int32_t offset, int32_t n) { processStep (in[0] + offset, out[0] + offset, n); });
    });
}

void PowerampBase::processStep (const float* in, float* out, int32_t numSamples)
{
    const auto n = uint32_t (numSamples);

    // Only this call reads in; the stages after it work in place on out.
    dcBlockerIn.processDcBlocker (in, out, n);
    // The level comes ahead of the tubes, so it sets how hard they are driven, whereas outputLevel
    // only scales their result.
    levelTaper.process (out, out, n);
    inputVoicing.process (out, out, n);

    processOversampled (out, numSamples);

    dcBlockerOut.processDcBlocker (out, out, n);
    for (uint32_t i = 0; i < n; ++i)
        out[i] *= outputLevel;

    // The shelf must stay first: leaving it out means starting one pointer later with a count of
    // 2, which keeps just the two peaks.
    FiltBiQuad* const withPresence[] { &presenceShelf, &lowPeak, &highPeak };
    FiltBiQuad::processSeries (presenceActive ? withPresence : withPresence + 1, presenceActive ? 3 : 2, out, out, n);
}

void PowerampBase::processOversampled (float* samples, int32_t numSamples)
{
    const auto n = uint32_t (numSamples);
    const auto raised = n * uint32_t (kFactor);
    float* const driven = driveStream.getData();

    upDown.upsample (samples, driven, uint32_t (kFactor), n);
    // Raising the rate leaves images of the signal above the original band; they are filtered out
    // before the tubes can distort them.
    antiAliasUp.process (driven, driven, raised);
    phaseInverter.processPolynomial (driven, driven, raised);
    // The phase inverter's curve can add a constant offset, which would shift the power tubes'
    // operating point if it went on.
    dcBlockerOversampled.processDcBlocker (driven, driven, raised);

    if (topology.twoTubes)
    {
        float* const inverted = invertedStream.getData();
        // The inverted copy must be made before tube 1 runs, since that call overwrites driven.
        for (uint32_t i = 0; i < raised; ++i)
            inverted[i] = -driven[i];
        tube1.processRational (driven, driven, raised);
        tube2.processRational (inverted, inverted, raised);
        // With matching tubes this forms f(v) − f(−v), which cancels even harmonics and doubles
        // the odd part. For f(v) = v + 0.1v² at 0.5 it is 0.525 − (−0.475) = 1.0.
        for (uint32_t i = 0; i < raised; ++i)
            driven[i] -= inverted[i];
    }
    else
    {
        tube1.processRational (driven, driven, raised);
    }

    // The tubes create harmonics above the block rate's band; they have to go before downsampling,
    // or they would fold back as aliasing.
    antiAliasDown.process (driven, driven, raised);
    upDown.downsample (driven, samples, uint32_t (kFactor), n);
}
} // namespace DSPLib
