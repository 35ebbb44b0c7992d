/*
 * Applies one tremolo gain to all channels of a block, with knobs setting the kernel's depth,
 * waveform blend, rate and input level.
 */
#include "FxTremoloStereo.h"

#include <cmath>

namespace DSPLib
{
FxTremoloStereo::FxTremoloStereo() : FxCommon (kParameters)
{
    applyDefaults();
}

float FxTremoloStereo::levelGain (float value)
{
    // The knob is linear in decibels: 0.5 is 0 dB and a gain of 1, 0.6 is +3 dB and about 1.41.
    return float (std::pow (10.0, (30.0 * double (value) - 15.0) / 20.0));
}

void FxTremoloStereo::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kDepth: kernel.targetDepth = value; break;
        case kShape: kernel.blend = value; break;
        case kRate: kernel.targetRate = float (4.9 * double (value) + 0.1); break;
        case kLevel: kernel.inputGain = levelGain (value); break;
        default: break;
    }
}

void FxTremoloStereo::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        const float fs = getSampleRate();
        for (int32_t i = 0; i < part.numSamples; ++i)
        {
            // Taken once per sample frame, outside the channel loop, so the channels stay in step.
            const float gain = kernel.nextGain (fs);
            for (int32_t c = 0; c < part.numChannels; ++c)
                part.out[c][i] = kernel.apply (part.in[c][i], gain);
        }
    });
}
} // namespace DSPLib
