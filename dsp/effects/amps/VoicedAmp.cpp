/*
 * Runs a whole amp from a voicing and a panel: input coupling and bright shelf, gain, oversampled
 * preamp, tone and power stages, then the output section, level and cabinet. design turns the
 * voicing into filters and curves for the current sample rate, and applyParameter moves the
 * knob-driven values around it. Gain, second volume, drive and level are set as targets that
 * glide; stepGlides advances them on the grid, and processStep holds each one constant for a step.
 * Whenever design runs again, the parameters have to be applied afterwards, because it puts
 * several controls back to neutral.
 */
#include "VoicedAmp.h"

#include "framework/AudioUpDn.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kShelfSlope = 2.0f; // S = 0.5
} // namespace

// The order matters: design gives the tone section its voicing before applyDefaults calls the
// setters that read it, and snapGlides comes last so that the first block starts at the default
// values instead of gliding towards them.
VoicedAmp::VoicedAmp (ParameterTable table, const AmpRow* panelRows, const AmpVoicing& ampVoicing)
    : FxCommon (table), rows (panelRows), voicing (ampVoicing), output (ampVoicing)
{
    hasSecondInput = panelHas (AmpControl::secondVolume);
    // A panel without a gain control runs at the voicing's gain at noon.
    gainDb = voicing.preamp.gainNoonDb;
    updateGain();
    design();
    applyDefaults();
    snapGlides();
}

// The rows run parallel to the parameter table, one per parameter and in the same order; the table
// supplies the count here, and applyParameter uses the same index for both.
bool VoicedAmp::panelHas (AmpControl control) const
{
    const int32_t count = getParameterTable().count;
    return std::any_of (rows, rows + count, [control] (const AmpRow& row) { return row.control == control; });
}

std::wstring VoicedAmp::getParameterName (int32_t index)
{
    const ParameterTable& table = getParameterTable();
    if (table.contains (index) && table[index].name != nullptr)
        return table[index].name;
    return L"Knob";
}

void VoicedAmp::design()
{
    const float rate = getSampleRate();
    const float raisedRate = rate * float (kOversampling);
    const int32_t levels = curveLevels (rate);
    // Both cascades are given the same number of levels, so comparing one of them is enough.
    if (levels != curvesBeforeTone.getLevels())
    {
        curvesBeforeTone.setLevels (levels);
        curvesAfterTone.setLevels (levels);
    }
    // Each level doubles the rate: two levels run the curves at four times the raised rate.
    const float curveRate = raisedRate * float (1 << levels);

    inputCoupling.setDcBlockerFreq (belowNyquist (voicing.preamp.inputHighPassHz, rate), rate);
    designBrightShelf();
    antiAliasUp.setFactor (int32_t (kOversampling), rate);
    antiAliasDown.setFactor (int32_t (kOversampling), rate);

    preamp.configure (voicing.preamp, curveRate);
    const int32_t stages = preamp.getStages();
    // Counts the stages that run before the tone section. With three stages, −1 gives 3, 2 puts
    // stages 0 and 1 before it and stage 2 after, and 0 puts the tone section first. The upper
    // bound uses the clamped count from the preamp, so it has to follow preamp.configure.
    toneAfterStage = voicing.tone.afterStage < 0 ? stages : std::min (voicing.tone.afterStage, stages);
    tone.configure (voicing.tone,
                    { panelHas (AmpControl::upperMiddle), panelHas (AmpControl::deep), panelHas (AmpControl::contour),
                      panelHas (AmpControl::body) },
                    raisedRate);
    power.configure (voicing.power, curveRate);
    output.configure (voicing, panelHas (AmpControl::cut), rate);

    // This is the final drive for a panel without a master; otherwise applying the master
    // parameter replaces it.
    drive.target = AmpGlide::dbToGain (voicing.power.driveNoonDb);
    trim = AmpGlide::dbToGain (voicing.output.trimDb);
}

// Adds doublings until the curve rate reaches kMinCurveRate. A raised rate at one third of that
// minimum needs two levels, passing 2/3 and stopping at 4/3. The cap wins at very low sample
// rates, where the result may stay below the minimum.
int32_t VoicedAmp::curveLevels (float sampleRate)
{
    int32_t levels = 0;
    while (levels < AudioUpDnCascade::kMaxLevels
           && double (sampleRate) * double (kOversampling << uint32_t (levels)) < kMinCurveRate)
        ++levels;
    return levels;
}

void VoicedAmp::designBrightShelf()
{
    // Redesigned rather than switched out, so its state runs on across a switch.
    const auto& pre = voicing.preamp;
    const float rate = getSampleRate();
    // A voicing with brightInput keeps its lift whatever the switch says.
    brightShelf.setHighShelf (brightOn || pre.brightInput ? pre.brightDb : 0.0f, belowNyquist (pre.brightHz, rate), kShelfSlope, rate);
}

// design resets the drive, the distortion and the tone extras, so the parameters are applied again
// before the glides snap to their targets.
void VoicedAmp::onSampleRateChanged()
{
    design();
    applyAllParameters();
    snapGlides();
    grid.restart();
}

void VoicedAmp::updateGain()
{
    // Gain and boost share one target, and gainDb is stored without the boost, so the two controls
    // can change in either order. For example, −12 dB with a 6 dB boost gives −6 dB, a factor of
    // about 0.5.
    gain.target = AmpGlide::dbToGain (gainDb + (boostOn ? voicing.preamp.boostDb : 0.0f));
}

void VoicedAmp::applyParameter (int32_t index, float x)
{
    const auto& pre = voicing.preamp;
    // With −12 dB at noon and a 36 dB span, the knob runs from −30 dB at 0 to +6 dB at 1.
    const auto volumeDb = [&pre] (float knob) { return pre.gainNoonDb + (knob - 0.5f) * pre.gainSpanDb; };

    switch (rows[index].control)
    {
        case AmpControl::gain:
            gainDb = volumeDb (x);
            updateGain();
            break;
        // Follows the same law as the gain knob, but the boost does not reach it.
        case AmpControl::secondVolume: secondGain.target = AmpGlide::dbToGain (volumeDb (x)); break;
        case AmpControl::bass: tone.setBass (x); break;
        case AmpControl::middle: tone.setMiddle (x); break;
        case AmpControl::upperMiddle: tone.setUpperMiddle (x); break;
        case AmpControl::treble:
        // A single tone knob moves the treble alone; bass and middle stay where the voicing fixes
        // them unless the panel has those knobs.
        case AmpControl::tone: tone.setTreble (x); break;
        case AmpControl::midFrequency: tone.setMidChoice (AmpPanelRows::choiceOf (x, AmpVoicing::kMidChoices)); break;
        case AmpControl::presence: output.setPresence (x); break;
        case AmpControl::depth: output.setDepth (x); break;
        case AmpControl::master:
            // With 0 dB at noon and a 40 dB span, the travel is −20 dB to +20 dB.
            drive.target = AmpGlide::dbToGain (voicing.power.driveNoonDb + (x - 0.5f) * voicing.power.driveSpanDb);
            break;
        case AmpControl::cut: output.setCut (x); break;
        case AmpControl::bright:
            brightOn = x > 0.5f;
            designBrightShelf();
            break;
        case AmpControl::boost:
            boostOn = x > 0.5f;
            updateGain();
            break;
        case AmpControl::distortion: preamp.setDistortion (x * pre.distortionMaxDb); break;
        case AmpControl::sag: power.setSagDepth (x); break;
        // The switch chooses between the voicing's sag and none, whereas the sag knob passes its
        // position directly as the depth. Both set the same value, so the last one applied wins.
        case AmpControl::rectifier: power.setSagDepth (x > 0.5f ? voicing.power.sagDepth : 0.0f); break;
        case AmpControl::deep: tone.setDeep (x > 0.5f); break;
        case AmpControl::contour: tone.setContour (x); break;
        case AmpControl::body: tone.setBody (x); break;
        case AmpControl::level: level.target = AmpGlide::dbToGain (AmpPanelRows::levelDb (x)); break;
    }
}

void VoicedAmp::stepGlides()
{
    gain.step();
    secondGain.step();
    drive.step();
    level.step();
    output.step();
}

void VoicedAmp::snapGlides()
{
    gain.snap();
    secondGain.snap();
    drive.snap();
    level.snap();
    output.snap();
}

// Clears the signal histories only; designs and knob targets stay, and the glides jump to those
// targets.
void VoicedAmp::reset()
{
    inputCoupling.reset();
    brightShelf.reset();
    antiAliasUp.reset();
    antiAliasDown.reset();
    curvesBeforeTone.reset();
    curvesAfterTone.reset();
    preamp.reset();
    tone.reset();
    power.reset();
    output.reset();
    snapGlides();
    grid.restart();
}

void VoicedAmp::processChannels (float** in, float** out, int32_t numSamples)
{
    // One channel is processed. The grid cuts the block into short steps so that the glides
    // advance at their own pace; the cabinet then runs once over the whole finished block.
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        grid.run (
            numSamples, [&] { stepGlides(); },
            [&] (int32_t offset, int32_t n) { processStep (in[0] + offset, out[0] + offset, uint32_t (n)); });
        output.processCabinet (out[0], uint32_t (numSamples));
    });
}

void VoicedAmp::processStep (const float* in, float* out, uint32_t n)
{
    // in may be out (in place): every stage reads a sample before it writes it.
    inputCoupling.processDcBlocker (in, out, n);
    // The second input branches off after the coupling filter but before the bright shelf, so only
    // the main path is brightened. secondInput has to hold at least n samples.
    if (hasSecondInput)
        std::copy (out, out + n, secondInput.begin());
    brightShelf.process (out, out, n);
    const float g = gain.current;
    if (hasSecondInput)
    {
        const float g2 = secondGain.current;
        for (uint32_t i = 0; i < n; ++i)
            out[i] = out[i] * g + secondInput[i] * g2;
    }
    else
    {
        for (uint32_t i = 0; i < n; ++i)
            out[i] *= g;
    }

    processOversampled (out, n);

    output.process (out, n);
    const float gainOut = level.current * trim;
    for (uint32_t i = 0; i < n; ++i)
        out[i] *= gainOut;
}

void VoicedAmp::processOversampled (float* x, uint32_t n)
{
    // raised must have room for n · kOversampling samples, which limits the length of a grid step.
    const uint32_t m = n * kOversampling;
    float* up = raised.data();
    AudioUpDn::upsample (x, up, kOversampling, n);
    antiAliasUp.process (up, up, m);

    // With no stage ahead of the tone section, the trip up to the curve rate and back is skipped.
    if (toneAfterStage > 0)
        curvesBeforeTone.process (up, m, [this] (float* curves, uint32_t count) {
            for (int32_t stage = 0; stage < toneAfterStage; ++stage)
                preamp.processStage (stage, curves, count);
        });
    tone.process (up, m);
    // Not conditional like the first cascade: even when every stage has already run, the diodes
    // and the power stage still need the curve rate. The separate cascade keeps its own state,
    // since it carries a different signal.
    curvesAfterTone.process (up, m, [this] (float* curves, uint32_t count) {
        for (int32_t stage = toneAfterStage; stage < preamp.getStages(); ++stage)
            preamp.processStage (stage, curves, count);
        preamp.processDiodes (curves, count);
        power.process (curves, count, drive.current);
    });

    // Has to precede the downsampling: harmonics left above the base rate's Nyquist would fold
    // back into the audible band.
    antiAliasDown.process (up, up, m);
    AudioUpDn::downsample (up, x, kOversampling, n);
}
} // namespace DSPLib
