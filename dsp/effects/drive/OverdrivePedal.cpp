/*
 * Runs a mono overdrive chain whose steps are switched in by constant design data. Parameters
 * arrive through applyParameter, which looks up the role by index and updates a taper, a filter,
 * the splitter or the curve; processChannels cuts the audio into chunks and processChunk takes
 * each through the steps. designForRate computes the filters fixed by the design, applyParameter
 * those that follow a knob, so a rate change needs both. processChunk repeats the tests that
 * decide whether a fixed filter gets designed, and the two places must stay in step.
 */
#include "OverdrivePedal.h"


#include "framework/AudioUpDn.h"
#include "framework/FormatText.h"
#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    // Gives -12 dB at 0, 0 dB at 0.5 and +12 dB at 1.
    float peakDbFor (float knob) { return 24.0f * knob - 12.0f; }
} // namespace

const SplitterVoicings OverdrivePedal::kToneVoicing { {
    { 0.0004f, 0.530521f, 0.07f, 35.0f, 590.0f },
    { 0.0004f, 0.532339f, 0.098f, 35.0f, 560.0f },
    { 0.284137f, 0.536137f, 0.168f, 60.0f, 520.0f },
    { 0.293367f, 0.531367f, 0.287f, 60.0f, 520.0f },
    { 0.429506f, 0.541506f, 0.961506f, 140.0f, 6600.0f },
} };

ThreeBandSplitter::Table OverdrivePedal::toneTableFor (float sampleRate)
{
    constexpr float kStoredRate = 22050.0f;
    constexpr float kStoredBrightestUpperSplit = 0.846832752f;
    auto table = buildSplitterTable (kToneVoicing, sampleRate);
    if (sampleRate == kStoredRate)
        table.back().upperSplitA = kStoredBrightestUpperSplit;
    return table;
}

std::wstring OverdrivePedal::voicingText (float v) { return v > 0.5f ? L"HP" : L"LP"; }
std::wstring OverdrivePedal::midBoostSwitchText (float v) { return v < 0.5f ? L"ON" : L"OFF"; }
std::wstring OverdrivePedal::boostText (float v) { return v < 0.5f ? L"OFF" : L"ON"; }

float OverdrivePedal::midFrequencyFor (float v)
{
    // At v = 0.5 the polynomial is about 0.29624, giving 733.236 Hz, the initial midHz. At v = 1
    // the coefficients add up to 0.99881, so the sweep ends near 1998 Hz rather than 2000.
    const float law = 0.376238376f * v + 0.314679325f * v * v + 0.163357049f * v * v * v + 0.144536301f * v * v * v * v;
    return 200.0f + 1800.0f * law;
}

std::wstring OverdrivePedal::midFrequencyText (float v)
{
    const float hz = midFrequencyFor (v);
    return formatText (hz < 1000.0f ? L"%1.1fHz" : L"%1.0fHz", double (hz));
}

OverdrivePedal::OverdrivePedal (const OverdrivePedalDesign& pedalDesign)
    : FxCommon (pedalDesign.parameters), design (pedalDesign)
{
    hasMidBoost = hasRole (OverdriveRole::midBoost);
    // The bass role stands for all three peaks: processChunk runs them as a group, so a table with
    // bass needs treble and mid roles as well to get them designed.
    hasPeaks = hasRole (OverdriveRole::bass);
    hasTone = hasRole (OverdriveRole::tone);
    hasVoicing = hasRole (OverdriveRole::voicing);
    drive.setType (design.driveTaperType);
    volume.setType (3);
    curve.setInputGain (design.curveInputGain);
    curve.setOutputGain (design.curveOutputGain);
    // Passes the address of the member that designForRate fills next and refills in place at each
    // rate change.
    toneSplitter.setTable (&toneTable);
    designForRate();
    applyDefaults();
}

bool OverdrivePedal::hasRole (OverdriveRole role) const
{
    // The roles array carries no length, so it must hold one entry for each parameter.
    const auto* end = design.roles + design.parameters.count;
    return std::find (design.roles, end, role) != end;
}

void OverdrivePedal::onSampleRateChanged()
{
    // Fixed designs go first because the voicing writes to the same midCut, lowpass and lowShelf;
    // in the reverse order a fixed value would replace the voicing's.
    designForRate();
    applyAllParameters();
}

void OverdrivePedal::designForRate()
{
    const float rate = getSampleRate();
    antiImage.setFactor (int32_t (kFactor), rate);
    antiAlias.setFactor (int32_t (kFactor), rate);
    inputHighpass.setHighpassFreq (belowNyquist (design.inputHighpassHz, rate), rate);
    // The fixed pole does not depend on the rate, so its corner moves with it: about 21 Hz at
    // 44100 and twice that at 88200.
    if (design.dcBlockerHz > 0.0f)
        dcBlocker.setDcBlockerFreq (belowNyquist (design.dcBlockerHz, rate), rate);
    else
        dcBlocker.setDcBlockerPole (0.997f);
    if (design.lowpassHz > 0.0f)
        lowpass.setLowpassFreq (belowNyquist (design.lowpassHz, rate), rate);
    if (design.midCutDb != 0.0f)
        midCut.setPeak (design.midCutDb, belowNyquist (550.0f, rate), 0.65f, rate);
    if (design.lowShelfDb != 0.0f)
        lowShelf.setLowShelf (design.lowShelfDb, belowNyquist (125.0f, rate), 3.0f, rate);
    toneTable = toneTableFor (rate);
}

void OverdrivePedal::designVoicing (float value)
{
    const float rate = getSampleRate();
    const bool hp = value >= 0.5f;
    midCut.setPeak (-10.0f, belowNyquist (hp ? 825.0f : 525.0f, rate), 0.65f, rate);
    lowpass.setLowpassFreq (belowNyquist (hp ? 1350.0f : 1000.0f, rate), rate);
    // The LP voicing sets 0 dB instead of skipping the call, because the shelf keeps running and
    // would otherwise hold the HP boost after a switch back.
    if (design.voicedShelfDb != 0.0f)
        lowShelf.setLowShelf (hp ? design.voicedShelfDb : 0.0f, belowNyquist (125.0f, rate), 3.0f, rate);
}

void OverdrivePedal::designMidPeak()
{
    const float rate = getSampleRate();
    // Two knobs share this filter, so each stores its own value and the peak is rebuilt from both.
    midPeak.setPeak (midLevelDb, belowNyquist (midHz, rate), 1.0f, rate);
}

void OverdrivePedal::reset()
{
    drive.current = drive.target;
    volume.current = volume.target;
    for (FiltBiQuad* f : { &midBoost, &midCut, &lowShelf, &bassPeak, &midPeak, &treblePeak })
        f->reset();
    for (FiltOnePole* f : { &inputHighpass, &dcBlocker, &lowpass })
        f->reset();
    antiImage.reset();
    antiAlias.reset();
    curve.reset();
    asymmetricShaper.reset();
    toneSplitter.reset();
}

void OverdrivePedal::applyParameter (int32_t index, float value)
{
    // Guards the roles lookup below, which has no bounds check.
    if (! getParameterTable().contains (index))
        return;
    const float rate = getSampleRate();
    switch (design.roles[index])
    {
        case OverdriveRole::drive: drive.setValue (value); break;
        case OverdriveRole::volume: volume.setValue (value); break;
        case OverdriveRole::tone: toneSplitter.setKnob (value); break;
        case OverdriveRole::voicing: designVoicing (value); break;
        case OverdriveRole::midBoost:
            midBoost.setPeak (float (18.0 * double (value) - 3.0), belowNyquist (750.0f, rate), 0.7f, rate);
            break;
        // Only a flag changes here; while the boost is off, its filter is skipped and its state
        // stands still.
        case OverdriveRole::midBoostSwitch: midBoostOn = value < 0.5f; break;
        case OverdriveRole::treble: treblePeak.setPeak (peakDbFor (value), belowNyquist (3500.0f, rate), 1.0f, rate); break;
        case OverdriveRole::midLevel:
            midLevelDb = peakDbFor (value);
            designMidPeak();
            break;
        case OverdriveRole::midFrequency:
            midHz = midFrequencyFor (value);
            designMidPeak();
            break;
        case OverdriveRole::bass: bassPeak.setPeak (peakDbFor (value), belowNyquist (90.0f, rate), 1.0f, rate); break;
        // Starts from the design's gain each time, so repeated calls do not double it again.
        case OverdriveRole::boost: curve.setInputGain (design.curveInputGain * (value < 0.5f ? 1.0f : 2.0f)); break;
    }
}

void OverdrivePedal::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        // raised holds 512 samples, enough for 256 at twice the rate; a block of 600 runs as 256,
        // 256 and 88.
        for (int32_t done = 0; done < n; done += int32_t (kChunk))
            processChunk (in[0] + done, out[0] + done, uint32_t (std::min (n - done, int32_t (kChunk))));
    });
}

void OverdrivePedal::processChunk (const float* in, float* y, uint32_t n)
{
    drive.process (in, y, n);
    if (hasMidBoost && midBoostOn)
        midBoost.processHighPrecision (y, y, n);
    inputHighpass.processHighpass (y, y, n);

    const uint32_t raisedCount = n * kFactor;
    float* x = raised.data();
    AudioUpDn::upsample (y, x, kFactor, n);
    antiImage.process (x, x, raisedCount);
    if (design.shaper == OverdriveShaper::asymmetricFuzz)
        asymmetricShaper.process (x, raisedCount);
    else
        curve.process (x, raisedCount);
    // The clipper adds harmonics, so the content above the original Nyquist is filtered out before
    // samples are dropped; afterwards it would already have folded into the audible band.
    antiAlias.process (x, x, raisedCount);
    AudioUpDn::downsample (x, y, kFactor, n);

    dcBlocker.processDcBlocker (y, y, n);
    // With a voicing role the low-pass runs even if the design gives 0 Hz, since designVoicing
    // sets its corner; the mid cut below follows the same rule.
    if (design.lowpassHz > 0.0f || hasVoicing)
        lowpass.processLowpass (y, y, n);
    if (design.midCutDb != 0.0f || hasVoicing)
        midCut.process (y, y, n);
    if (design.lowShelfDb != 0.0f || design.voicedShelfDb != 0.0f)
        lowShelf.process (y, y, n);
    if (hasPeaks)
    {
        bassPeak.processHighPrecision (y, y, n);
        midPeak.processHighPrecision (y, y, n);
        treblePeak.processHighPrecision (y, y, n);
    }
    if (hasTone)
        toneSplitter.process (y, y, n);
    if (design.outputGain != 1.0f)
        for (uint32_t i = 0; i < n; ++i)
            y[i] *= design.outputGain;
    volume.process (y, y, n);
}
} // namespace DSPLib
