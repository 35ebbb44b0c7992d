/*
 * Runs the input through an optional treble shelf, the voicing network, the bright shelves, the
 * base's tube section and two post shelves. A single bright switch governs both the treble shelf
 * and the choice of bright shelves. There is no low-cut knob: the stage-2 tube alone moves that
 * frequency.
 */
#include "zuntPreampGlassy.h"

namespace DSPLib
{
zuntPreampGlassy::zuntPreampGlassy() : PreampBase (kParameters, { kStage1Tube, kStage2Tube }, 0.5f)
{
    initialise();
}

void zuntPreampGlassy::reset()
{
    PreampBase::reset();
    voicing.reset();
    preShelf.reset();
    brightShelves.reset();
    postLowShelf.reset();
    postHighShelf.reset();
}

void zuntPreampGlassy::designForSampleRate()
{
    brightShelves.design (getSampleRate());
    voicing.prepare (getSampleRate());
}

void zuntPreampGlassy::applyParameter (int32_t index, float x)
{
    switch (index)
    {
        case kBright: bright = x; break;
        // Boost only, from 0 dB at 0 to 8 dB at 1.
        case kPreShelfGain: preShelf.setHighShelf (x * 8.0f, 3500.0f, 2.0f, getSampleRate()); break;
        case kStage1Tube: selectStage1Tube (exactTube (x)); break;
        case kStage2Tube:
        {
            const int32_t tube = exactTube (x);
            // If no tube is selected, the earlier span is kept and the low cut is set from it
            // again.
            if (selectStage2Tube (tube))
                lowCutSpan = lowCutSpanOf (tube);
            // Equals a low-cut knob held at its middle: span 245 gives 127.5 Hz.
            setLowCut (double (lowCutSpan * 0.5f) + 5.0);
            break;
        }
        case kInputVoicing: voicing.splitter.setKnob (x); break;
        case kTubeStage: setStageTerms (tubeStageTerms (tubeStageOf (x))); break;
        case kDriveBalance:
            // The first term falls as the last one rises: 3 and 0 at x = 0, -3 and 3.5 at 0.5, -9
            // and 7 at 1.
            setExtraTerms ({ (1.0f - x) * 12.0f - 9.0f, 0.0f, 0.0f, 7.0f * x });
            break;
        case kOperatingPoint: setOperatingPoint (x); break;
        case kPostLowGain: postLowShelf.setLowShelf (eqGainDb (x), 150.0f, 4.0f, getSampleRate()); break;
        case kPostHighGain: postHighShelf.setHighShelf (eqGainDb (x), 3500.0f, 4.0f, getSampleRate()); break;
        default: break; // stored only
    }
}

std::wstring zuntPreampGlassy::tubeText (float x)
{
    const int32_t tube = exactTube (x);
    return tube >= 0 ? tubeTypeText (tube) : formatText (L"%1.1f", knobNinePlusOneLaw (x));
}

void zuntPreampGlassy::processChunk (const float* in, float* out, uint32_t n)
{
    const bool brightOn = bright > 0.5f;
    if (brightOn)
        preShelf.process (in, out, n);
    // With bright off the shelf has not written out, so the splitter has to read in directly.
    voicing.splitter.process (brightOn ? out : in, out, n);
    brightShelves.select (brightOn).process (out, out, n);
    processTubeSection (out, n);
    FiltBiQuad* const postShelves[] { &postLowShelf, &postHighShelf };
    FiltBiQuad::processSeries (postShelves, 2, out, out, n);
}
} // namespace DSPLib
