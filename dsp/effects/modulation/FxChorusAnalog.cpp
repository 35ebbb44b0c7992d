/*
 * Supplies the knob laws and tone filter of a chorus whose sweep is run by the SweptDelayFx base.
 * Parameters become sweep targets in Hz and samples, and backStage low-passes a channel's output
 * in place.
 */
#include "FxChorusAnalog.h"

#include "ChorusLaws.h"

#include "framework/SampleRate.h"

namespace DSPLib
{
FxChorusAnalog::FxChorusAnalog()
    : SweptDelayFx (kParameters, { true, ChorusLaws::kLineLength, -1.0f, { false, false, 0.0f }, { 0.08f, 0.5f, 0.0f, 0.0f } })
{
    // Called from this body because virtual calls made in the base constructor would not reach the
    // overrides here.
    onSampleRateChanged();
    applyDefaults();
}

void FxChorusAnalog::redesign()
{
    // The 2.1 ms centre exceeds the largest swing of 2 ms, so the delay stays above zero.
    sweep.target.centre = ChorusLaws::centreSamples (getSampleRate());
}

void FxChorusAnalog::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kLevel: sweep.target.mix = value; break;
        case kRate: sweep.target.rate = ChorusLaws::taperedRate (value); break;
        case kDepth: sweep.target.depth = ChorusLaws::depthSamples (value, rate); break;
        case kTone:
            // Value 0.8 gives 6900 Hz. The top of the range, 8500 Hz, would pass half the rate at
            // 16 kHz, hence the limit.
            for (FiltOnePole& filter : tone)
                filter.setLowpassFreq (belowNyquist (8000.0f * value + 500.0f, rate), rate);
            break;
        default: break;
    }
}

void FxChorusAnalog::backStage (int32_t channel, float* out, int32_t n)
{
    tone[size_t (channel)].processLowpass (out, out, uint32_t (n));
}

void FxChorusAnalog::clearOwnStates()
{
    for (FiltOnePole& filter : tone)
        filter.reset();
}
} // namespace DSPLib
