/*
 * Shapes the signal with three fixed cuts, the voicing network and two adjustable voicing filters,
 * then runs the base's tube section and a three-band post-EQ whose middle band can be tuned. The
 * fixed filters are designed only when the sample rate is set, and the adjustable ones when their
 * parameters are applied. No switch bypasses a filter here, so each chunk passes through the whole
 * chain.
 */
#include "zuntPreampMetal.h"

namespace DSPLib
{
zuntPreampMetal::zuntPreampMetal() : PreampBase (kParameters, { kStage1Tube, kStage2Tube }, 0.05f)
{
    initialise();
}

int32_t zuntPreampMetal::tubeStageOf (float x)
{
    // The switch position counts from 0, so the result is stage 4, 5 or 6; a knob at 0.5 lies
    // between the thresholds and gives 5.
    return 4 + DesignerTaper::switchPosition (x, { 0.4, 0.6 });
}

void zuntPreampMetal::reset()
{
    PreampBase::reset();
    for (FiltBiQuad* filter :
         { &preLowShelf, &prePeak, &preHighShelf, &voicingMid, &voicingPresence, &postLowShelf, &postMid, &postHighShelf })
        filter->reset();
    voicing.reset();
    brightShelves.reset();
}

void zuntPreampMetal::designForSampleRate()
{
    // No parameter changes the low cut or the inter-stage low-passes in this class, so this is
    // their one place to be set.
    setLowCut (30.0);
    preLowShelf.setLowShelf (-12.0f, 150.0f, 4.0f, getSampleRate());
    prePeak.setPeak (-6.5f, 350.0f, 1.0f, getSampleRate());
    preHighShelf.setHighShelf (-8.5f, 3500.0f, 2.0f, getSampleRate());
    brightShelves.design (getSampleRate());
    setInterStageLowpasses (2308.0f, 2550.0f);
    voicing.prepare (getSampleRate());
}

void zuntPreampMetal::applyParameter (int32_t index, float x)
{
    switch (index)
    {
        case kStage1Tube: selectStage1Tube (rangeTube (x)); break;
        case kStage2Tube: selectStage2Tube (rangeTube (x)); break;
        case kInputVoicing: voicing.splitter.setKnob (x); break;
        case kVoicingMid: voicingMid.setPeak (eqGainDb (x), 450.0f, 1.6f, getSampleRate()); break;
        case kVoicingPresence: voicingPresence.setHighShelf (eqGainDb (x), 2500.0f, 1.75f, getSampleRate()); break;
        case kTubeStage: setStageTerms (tubeStageTerms (tubeStageOf (x))); break;
        case kOperatingPoint: setOperatingPoint (x); break;
        case kPostLowGain: postLowShelf.setLowShelf (eqGainDb (x), 150.0f, 4.0f, getSampleRate()); break;
        case kPostMidGain:
            // Gain and frequency arrive as separate parameters but share one filter. Each case
            // stores its own value and redesigns with the other's stored one, so whichever comes
            // last leaves both in effect.
            postMidGainDb = eqGainDb (x);
            postMid.setPeak (postMidGainDb, postMidHz, 1.0f, getSampleRate());
            break;
        case kPostMidFrequency:
            postMidHz = postMidFrequency (x);
            postMid.setPeak (postMidGainDb, postMidHz, 1.0f, getSampleRate());
            break;
        case kPostHighGain: postHighShelf.setHighShelf (eqGainDb (x), 3500.0f, 4.0f, getSampleRate()); break;
        default: break; // stored only
    }
}

std::wstring zuntPreampMetal::tubeText (float x)
{
    const int32_t tube = rangeTube (x);
    // A negative index means the value lies outside the tube ranges; the text then names the tube
    // stage for that same value.
    return tube >= 0 ? tubeTypeText (tube) : stageText (x);
}

void zuntPreampMetal::processChunk (const float* in, float* out, uint32_t n)
{
    preLowShelf.process (in, out, n);
    prePeak.process (out, out, n);
    preHighShelf.process (out, out, n);
    voicing.splitter.process (out, out, n);
    voicingMid.process (out, out, n);
    voicingPresence.process (out, out, n);
    // The cut shelf is used directly, without select, because this preamp has no bright parameter.
    brightShelves.cut.process (out, out, n);
    processTubeSection (out, n);
    postLowShelf.process (out, out, n);
    postMid.process (out, out, n);
    postHighShelf.process (out, out, n);
}
} // namespace DSPLib
