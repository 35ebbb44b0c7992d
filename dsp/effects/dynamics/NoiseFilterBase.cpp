/*
 * Turns one knob into a low-pass cutoff and filters one channel with it; a rate change redesigns
 * the filter by applying the parameters again.
 */
#include "NoiseFilterBase.h"

#include "framework/SampleRate.h"

namespace DSPLib
{
NoiseFilterBase::NoiseFilterBase (const NoiseFilterRange& cutoffRange) : FxCommon (kParameters), range (cutoffRange)
{
    onSampleRateChanged();
    applyDefaults();
}

void NoiseFilterBase::onSampleRateChanged() { applyAllParameters(); }

void NoiseFilterBase::applyParameter (int32_t index, float x)
{
    if (index != kAmount)
        return;
    cutoff = range.spanHz * (1.0f - x) + range.bottomHz;
    // The filter gets the value after belowNyquist, while getCutoff reports the knob's value
    // before it.
    lowpass.setLowpassFreq (belowNyquist (cutoff, getSampleRate()), getSampleRate());
}

void NoiseFilterBase::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        lowpass.processLowpass (in[0], out[0], uint32_t (numSamples));
    });
}
} // namespace DSPLib
