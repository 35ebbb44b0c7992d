/*
 * Sets the swept delay up from a voicing and maps three knobs to its glide targets. The voicing is
 * held by reference and read again on rate and knob changes.
 */
#include "SimpleFlanger.h"

#include "FlangerLaws.h"

namespace DSPLib
{
SimpleFlanger::SimpleFlanger (ParameterTable table, const SimpleFlangerVoicing& v)
    : SweptDelayFx (table, { true, 44100, v.followerSign, { true, false, 0.00001f }, { 0.08f, v.startMix, 0.0f, 0.0f } }),
      voicing (v)
{
    // No knob here changes the feedback.
    sweep.feedback = 0.6f;
    // Reaches redesign, which reads the voicing reference, already bound by the time the body
    // runs.
    onSampleRateChanged();
}

void SimpleFlanger::redesign()
{
    sweep.target.centre = getSampleRate() * voicing.centreSeconds;
}

void SimpleFlanger::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kRate: sweep.target.rate = voicing.rateLaw (value); break;
        case kMix: sweep.target.mix = value; break;
        case kDepth: sweep.target.depth = FlangerLaws::depthSamples (value, voicing.depthSeconds, getSampleRate()); break;
        default: break;
    }
}
} // namespace DSPLib
