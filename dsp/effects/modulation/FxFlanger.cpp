/*
 * Feeds a swept delay with a fixed centre and three knob-driven targets for rate, mix and depth.
 */
#include "FxFlanger.h"

#include "FlangerLaws.h"

namespace DSPLib
{
FxFlanger::FxFlanger()
    : SweptDelayFx (kParameters, { true, 44100, -1.0f, { true, false, 0.00001f }, { 0.08f, 0.5f, 0.0f, 0.0f } })
{
    sweep.feedback = 0.6f;
    onSampleRateChanged();
    applyDefaults();
}

void FxFlanger::redesign()
{
    // In samples, so it follows the rate: 92.61 at 44.1 kHz, which stays 4.41 above the widest 2
    // ms swing.
    sweep.target.centre = getSampleRate() * 0.0021f;
}

void FxFlanger::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kRate: sweep.target.rate = FlangerLaws::wideRate (value); break;
        case kMix: sweep.target.mix = value; break;
        case kDepth: sweep.target.depth = FlangerLaws::depthSamples (value, 0.002f, getSampleRate()); break;
        default: break;
    }
}
} // namespace DSPLib
