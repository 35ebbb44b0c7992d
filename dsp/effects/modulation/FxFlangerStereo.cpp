/*
 * Drives a swept delay around a fixed centre, with knobs for rate, mix and depth.
 */
#include "FxFlangerStereo.h"

#include "FlangerLaws.h"

namespace DSPLib
{
FxFlangerStereo::FxFlangerStereo()
    : SweptDelayFx (kParameters, { true, 44100, 1.0f, { true, false, 0.00001f }, { 0.08f, 0.0f, 0.0f, 0.0f } })
{
    // Feedback has no knob; it keeps this value.
    sweep.feedback = 0.6f;
    onSampleRateChanged();
    applyDefaults();
}

void FxFlangerStereo::redesign()
{
    // At 48 kHz this is 196.8 samples, 4.8 more than the full 4 ms swing, so the delay stays
    // positive.
    sweep.target.centre = getSampleRate() * 0.0041f;
}

void FxFlangerStereo::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kRate: sweep.target.rate = FlangerLaws::narrowRate (value); break;
        case kMix: sweep.target.mix = value; break;
        case kDepth: sweep.target.depth = FlangerLaws::depthSamples (value, 0.004f, getSampleRate()); break;
        default: break;
    }
}
} // namespace DSPLib
