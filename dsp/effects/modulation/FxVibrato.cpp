/*
 * Turns three knobs into glide targets for the inherited swept delay, which does the audio work.
 * The centre delay has no knob and follows the sample rate alone.
 */
#include "FxVibrato.h"

#include "ChorusLaws.h"
#include "FlangerLaws.h"

namespace DSPLib
{
FxVibrato::FxVibrato()
    : SweptDelayFx (kParameters, { false, ChorusLaws::kLineLength, 1.0f, { false, false, 0.0f }, { 5.0f, 0.5f, 0.0f, 0.0f } })
{
    onSampleRateChanged();
    applyDefaults();
}

void FxVibrato::redesign()
{
    sweep.target.centre = ChorusLaws::centreSamples (getSampleRate());
}

void FxVibrato::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kRate: sweep.target.rate = FlangerLaws::wideRate (value); break;
        // Held in samples, so the result depends on the rate in force at this call.
        case kDepth: sweep.target.depth = ChorusLaws::depthSamples (value, getSampleRate()); break;
        case kLevel: sweep.target.mix = value; break;
        default: break;
    }
}
} // namespace DSPLib
