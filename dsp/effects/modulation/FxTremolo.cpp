/*
 * Feeds three knobs to a tremolo kernel and runs it over one channel, with a fresh gain for each
 * sample.
 */
#include "FxTremolo.h"

namespace DSPLib
{
FxTremolo::FxTremolo() : FxCommon (kParameters)
{
    applyDefaults();
}

void FxTremolo::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        // Rate and depth are written as kernel targets, whereas the mix is set directly.
        case kRate: kernel.targetRate = float (3.75 * double (value) + 1.25); break;
        case kDepth: kernel.targetDepth = value; break;
        case kMix: kernel.mix = value; break;
        default: break;
    }
}

void FxTremolo::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        const float fs = getSampleRate();
        for (int32_t i = 0; i < n; ++i)
            out[0][i] = kernel.apply (in[0][i], kernel.nextGain (fs));
    });
}
} // namespace DSPLib
