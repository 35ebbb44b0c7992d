/*
 * Turns knob values into filter designs and tube-stage settings, then runs each chunk through
 * pre-EQ, input voicing, bright shelves, the tube section inherited from the base and post-EQ. The
 * low cut depends on two parameters, its own knob and the stage-2 tube, so both inputs are cached
 * and either change recomputes it. The span is also published through an atomic, because the
 * low-cut text is built on the control thread.
 */
#include "zuntPreamp.h"

#include <algorithm>

namespace DSPLib
{
zuntPreamp::zuntPreamp() : PreampBase (kParameters, { kStage1Tube, kStage2Tube }, 0.5f)
{
    initialise();
}

void zuntPreamp::reset()
{
    PreampBase::reset();
    preEq.reset();
    postEq.reset();
    voicing.reset();
    brightShelves.reset();
}

void zuntPreamp::designForSampleRate()
{
    brightShelves.design (getSampleRate());
    voicing.prepare (getSampleRate());
}

void zuntPreamp::applyParameter (int32_t index, float x)
{
    // The filter cases design at the current sample rate, so a coefficient set here is valid only
    // for that rate and its parameter must be applied again after a rate change.
    switch (index)
    {
        case kPreLowOn: preEq.enabled[0] = x; break;
        case kPreLowGain: preEq.filters[0].setLowShelf (eqGainDb (x), 150.0f, 4.0f, getSampleRate()); break;
        case kPreMidOn: preEq.enabled[1] = x; break;
        case kPreMidGain: preEq.filters[1].setPeak (eqGainDb (x), 350.0f, 1.0f, getSampleRate()); break;
        case kPreHighOn: preEq.enabled[2] = x; break;
        case kPreHighGain: preEq.filters[2].setHighShelf (eqGainDb (x), 3500.0f, 2.0f, getSampleRate()); break;
        case kOperatingPoint: setOperatingPoint (x); break;
        case kBright: bright = x; break;
        case kStage1Tube: selectStage1Tube (exactTube (x)); break;
        case kStage2Tube:
        {
            const int32_t tube = exactTube (x);
            // A value that selects no new tube leaves the previous span standing, so the low cut
            // never falls back to a default.
            if (selectStage2Tube (tube))
            {
                lowCutSpan = lowCutSpanOf (tube);
                publishedLowCutSpan.store (lowCutSpan, std::memory_order_relaxed);
            }
            // Uses the cached knob, since only the tube changed: knob 0.5 with span 245 gives 0.5
            // * 245 + 5 = 127.5 Hz.
            setLowCut (lowCutFrequency (lowCutKnob, lowCutSpan));
            break;
        }
        case kInputVoicing: voicing.splitter.setKnob (x); break;
        case kTubeStage: setStageTerms (tubeStageTerms (fivePositionTubeStage (x))); break;
        case kDrive: setExtraTerms (driveTerms (x)); break;
        case kLowCut:
            lowCutKnob = x;
            setLowCut (lowCutFrequency (x, lowCutSpan));
            break;
        case kHighCut:
        {
            const float f = DesignerTaper::highCutFrequency (x);
            setInterStageLowpasses (f, f);
            break;
        }
        case kPostLowOn: postEq.enabled[0] = x; break;
        case kPostLowGain: postEq.filters[0].setLowShelf (eqGainDb (x), 150.0f, 4.0f, getSampleRate()); break;
        case kPostMidOn: postEq.enabled[1] = x; break;
        case kPostMidGain: postEq.filters[1].setPeak (eqGainDb (x), 700.0f, 1.0f, getSampleRate()); break;
        case kPostHighOn: postEq.enabled[2] = x; break;
        case kPostHighGain: postEq.filters[2].setHighShelf (eqGainDb (x), 3500.0f, 2.0f, getSampleRate()); break;
        default: break; // stored only
    }
}

float zuntPreamp::lowCutSpanForText (float stage2TubeValue) const
{
    const int32_t tube = exactTube (stage2TubeValue);
    // A stored value that names a tube gives its span directly, without waiting for the audio
    // thread to apply it. A negative index means no tube, and then the last published span counts.
    // Relaxed order is enough because no other data depends on this load.
    return tube >= 0 ? lowCutSpanOf (tube) : publishedLowCutSpan.load (std::memory_order_relaxed);
}

std::wstring zuntPreamp::tubeText (float x)
{
    const int32_t tube = exactTube (x);
    return tube >= 0 ? tubeTypeText (tube) : formatText (L"%1.1f", knobPlusOneLaw (x));
}

std::wstring zuntPreamp::getParameterText (int32_t index)
{
    if (index != kLowCut)
        return FxCommon::getParameterText (index);
    const float span = lowCutSpanForText (getParameter (kStage2Tube));
    return formatText (L"Low Cutoff: %1.1fHz", lowCutFrequency (getParameter (kLowCut), span));
}

void zuntPreamp::processChunk (const float* in, float* out, uint32_t n)
{
    preEq.process (in, out, n);
    voicing.splitter.process (out, out, n);
    // Compared in double: a knob at 0.4f widens to slightly more than 0.4 and so counts as on.
    brightShelves.select (double (bright) > 0.4).process (out, out, n);
    processTubeSection (out, n);
    postEq.process (out, out, n);
}
} // namespace DSPLib
