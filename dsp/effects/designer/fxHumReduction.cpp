/*
 * Feeds one channel through a mains comb whose depth is the amount knob. The comb is prepared for
 * the rate before its depth is set.
 */
#include "fxHumReduction.h"

namespace DSPLib
{
fxHumReduction::fxHumReduction() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void fxHumReduction::onSampleRateChanged()
{
    // At 48 kHz one period is 48000 / 60 = 800 samples.
    comb.prepare (getSampleRate(), kHumHz);
    applyAllParameters();
}

void fxHumReduction::reset() { comb.clear(); }

void fxHumReduction::applyParameter (int32_t index, float value)
{
    if (index == kAmount)
        comb.setDepth (value);
}

void fxHumReduction::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        comb.process (in[0], out[0], uint32_t (numSamples));
    });
}
} // namespace DSPLib
