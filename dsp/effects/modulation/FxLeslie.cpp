/*
 * Passes each sample through the rotor and blends the result with the dry input, using a rate and
 * mix that applyParameter stores without smoothing.
 */
#include "FxLeslie.h"

namespace DSPLib
{
FxLeslie::FxLeslie() : FxCommon (kParameters)
{
    applyDefaults();
}

void FxLeslie::onSampleRateChanged()
{
    rotor.clear();
}

void FxLeslie::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kSpeed: rate = rotorRate (value); break;
        case kMix: mix = value; break;
        default: break;
    }
}

void FxLeslie::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        const float fs = getSampleRate();
        for (int32_t i = 0; i < n; ++i)
        {
            const float x = in[0][i];
            const float taps = rotor.process (x, rate, fs);
            // The rotor returns the sum of two taps, so 0.5 makes it an average: sum 1, mix 0.2
            // and input 0.5 give 0.1 + 0.4.
            out[0][i] = float (double (taps * mix) * 0.5 + double ((1.0f - mix) * x));
        }
    });
}
} // namespace DSPLib
