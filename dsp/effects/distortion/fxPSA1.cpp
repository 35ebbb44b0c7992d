/*
 * Runs a mono signal through a splitter and four filters, two tube curves in series at twice the
 * sample rate, and three more filters, then mixes it with the dry input. Parameter changes
 * redesign filters at once, while drive only sets targets that step approaches. The control grid
 * cuts each block into spans and calls step between them, so the member buffers need to hold just
 * one span. A sample rate change applies the parameters again, because the filter designs depend
 * on the rate.
 */
#include "fxPSA1.h"

#include "DistVoicings.h"

#include "framework/AudioUpDn.h"
#include "framework/SampleRate.h"
#include "framework/SplitterTable.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    /** The stage curves work at this operating point. */
    constexpr float kOffset = 0.1f;
    float dbToGain (double dB) { return float (std::pow (10.0, dB / 20.0)); }
} // namespace

fxPSA1::fxPSA1() : FxCommon (kParameters)
{
    for (AudioNonLinearCurve& stage : stages)
    {
        stage.setInputOffset (kOffset);
        stage.setTubeType (0); // the 12AX7, re-centred at the offset
    }
    outputTarget = { 1.0f, dbToGain (13.0) };
    character.setTable (&characterTable);
    // The voicing was placed at 44.1 kHz and is kept so at every rate.
    characterTable = buildSplitterTable (kBrightGainVoicing, 44100.0f);
    applyDefaults();
    // Runs last because it applies the parameters again, and the character knob needs the table
    // built above.
    onSampleRateChanged();
}

void fxPSA1::onSampleRateChanged()
{
    const float rate = getSampleRate();
    antiImage.setFactor (2, rate);
    antiAlias.setFactor (2, rate);
    dcBefore.setDcBlockerFreq (30.0f, rate);
    // This blocker sits between the two curves, inside the oversampled section, so it is designed
    // for twice the rate; the other two run at the plain rate.
    dcBetween.setDcBlockerFreq (15.0f, 2.0f * rate);
    dcAfter.setDcBlockerFreq (30.0f, rate);
    grid.restart();
    applyAllParameters();
}

void fxPSA1::reset()
{
    character.reset();
    for (FiltBiQuad& s : sections)
        s.reset();
    previousStageInput = { 0.0f, 0.0f };
    dcBefore.reset();
    dcBetween.reset();
    dcAfter.reset();
    antiImage.reset();
    antiAlias.reset();
}

void fxPSA1::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    // This law spans -6 .. 12 dB with 0 dB at one third of the knob; the next spans -12 .. 12 dB
    // with 0 dB at the centre.
    const float knobDb18 = 18.0f * value - 6.0f;
    const float knobDb24 = 24.0f * value - 12.0f;
    switch (index)
    {
        case kCharacter:
            character.setKnob (value);
            character.update();
            break;
        case kLowCut: sections[lowCut].setHighpass (0.0f, 180.0f * value + 20.0f, 0.7f, rate); break;
        case kLowMid: sections[lowMid].setLowShelf (knobDb18, 200.0f, 2.0f, rate); break;
        case kMid: sections[mid].setPeak (knobDb18, 800.0f, 1.0f, rate); break;
        case kHighMid: sections[highMid].setPeak (knobDb18, 1500.0f, 2.0f, rate); break;
        case kDrive:
            // The second stage's drive rises twice as fast in dB: at the default 0.6 the targets
            // are -1.8 dB (about 0.81) and 5.4 dB (about 1.86).
            driveTarget[0] = dbToGain (12.0 * double (value) - 9.0);
            driveTarget[1] = dbToGain (24.0 * double (value) - 9.0);
            break;
        case kBass: sections[bass].setLowShelf (knobDb24, 150.0f, 3.0f, rate); break;
        case kTreble: sections[treble].setHighShelf (knobDb24, belowNyquist (3000.0f, rate), 3.0f, rate); break;
        case kLowpass: sections[lowpass].setLowpass (0.0f, belowNyquist (8000.0f * value + 2000.0f, rate), 1.0f, rate); break;
        case kMix: mix = value; break;
        case kLevel: level = dbToGain (double (knobDb24)); break;
        default: break;
    }
}

void fxPSA1::step()
{
    for (size_t s = 0; s < stages.size(); ++s)
    {
        // Each step covers half of the remaining distance: from 0 towards 1 the gain goes 0.5,
        // 0.75, 0.875. Since both gains start at 0, the stages fade in at first use.
        drive[s] += (driveTarget[s] - drive[s]) * 0.5f;
        output[s] += (outputTarget[s] - output[s]) * 0.5f;
        stages[s].setInputGain (drive[s]);
        stages[s].setOutputGain (output[s]);
    }
}

void fxPSA1::processSpan (const float* in, float* out, uint32_t n)
{
    float* y = wet.data();
    character.process (in, y, n);
    // The enum order of Section is the filter order: lowCut to highMid run before the curves, bass
    // to lowpass after them. Moving an enumerator changes the sound.
    for (int32_t s = lowCut; s <= highMid; ++s)
        sections[size_t (s)].process (y, y, n);
    dcBefore.processDcBlocker (y, y, n);

    float* raised = oversampled.data();
    AudioUpDn::upsample (y, raised, 2, n);
    antiImage.process (raised, raised, 2 * n);
    stages[0].processPolynomialAntiderivative (raised, raised, 2 * n, previousStageInput[0]);
    // The first curve is asymmetric and so creates DC, which would otherwise shift the second
    // curve's operating point.
    dcBetween.processDcBlocker (raised, raised, 2 * n);
    stages[1].processPolynomialAntiderivative (raised, raised, 2 * n, previousStageInput[1]);
    antiAlias.process (raised, raised, 2 * n);
    AudioUpDn::downsample (raised, y, 2, n);
    dcAfter.processDcBlocker (y, y, n);

    for (int32_t s = bass; s <= lowpass; ++s)
        sections[size_t (s)].process (y, y, n);
    // Each input sample is read before its output sample is written: in == out is fine.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = ((1.0f - mix) * in[i] + mix * y[i]) * level;
}

void fxPSA1::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        grid.run (n, [&] { step(); }, [&] (int32_t start, int32_t count) { processSpan (in[0] + start, out[0] + start, uint32_t (count)); });
    });
}
} // namespace DSPLib
