/*
 * Sets up the swept delay as a mono flanger and maps its four knobs to sweep targets in samples,
 * so the times must be worked out again at each sample rate.
 */
#include "fxEVH117Flanger.h"

#include "FlangerLaws.h"

namespace DSPLib
{
fxEVH117Flanger::fxEVH117Flanger()
    : SweptDelayFx (kParameters, { false, 44100, 1.0f, { true, true, 0.00001f }, { 0.08f, 0.0f, 0.0f, 0.0f } })
{
    sweep.target.mix = 0.6f;
    // Starts the centre at the knob's lowest position, so it does not glide up from 0 samples.
    sweep.current.centre = getSampleRate() * 0.0041f;
    onSampleRateChanged();
    applyDefaults();
}

void fxEVH117Flanger::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        // At 48000 Hz a value of 0.5 gives 0.0061 × 48000 = 292.8 samples.
        case kManual: sweep.target.centre = (0.004f * value + 0.0041f) * rate; break;
        case kDepth: sweep.target.depth = FlangerLaws::depthSamples (value, 0.004f, rate); break;
        case kRate: sweep.target.rate = FlangerLaws::narrowRate (value); break;
        case kFeedback: sweep.feedback = 0.9f * value; break;
        default: break;
    }
}
} // namespace DSPLib
