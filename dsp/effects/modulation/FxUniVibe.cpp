/*
 * Sends a mono signal through either a rotor or a swept vibrato delay, then through one shared
 * voicing filter. The speed and mix knobs are written for both paths, so a mode change finds the
 * other path's settings current.
 */
#include "FxUniVibe.h"

#include "FxLeslie.h"

namespace DSPLib
{
FxUniVibe::FxUniVibe() : FxCommon (kParameters)
{
    vibrato.current.rate = 5.0f;
    onSampleRateChanged();
    applyDefaults();
}

void FxUniVibe::onSampleRateChanged()
{
    const float fs = getSampleRate();
    rotor.clear();
    vibratoLine.line.clear();
    // The sweep centre is in samples, 100.8 at 48 kHz, so it must follow the sample rate.
    vibrato.target.centre = float (double (fs) * 0.0021);
    voicing.design (fs);
    // The vibrato depth is also in samples and has to be rebuilt from the stored knobs.
    applyAllParameters();
}

void FxUniVibe::applyParameter (int32_t index, float value)
{
    const float fs = getSampleRate();
    switch (index)
    {
        case kSpeed: rate = vibrato.target.rate = FxLeslie::rotorRate (value); break;
        case kMode:
            vibratoMode = value >= 0.5f;
            vibrato.target.depth = fs * (vibratoMode ? 0.001f : 0.002f);
            break;
        case kMix: mix = vibrato.target.mix = value; break;
        case kDepth: vibrato.target.depth = fs * 0.002f * value; break;
        default: break;
    }
}

void FxUniVibe::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        const float fs = getSampleRate();
        if (vibratoMode)
        {
            vibrato.runLeading (vibratoLine, in[0], out[0], n, fs);
            for (int32_t i = 0; i < n; ++i)
                out[0][i] *= kVibratoGain;
        }
        else
        {
            for (int32_t i = 0; i < n; ++i)
            {
                const float x = in[0][i];
                const float taps = rotor.process (x, rate, fs);
                // The rotor output is halved before mixing: a mix of 0.6 gives 0.3 of the taps
                // plus 0.4 of the dry input.
                out[0][i] = float (double (taps * mix) * 0.5 + double ((1.0f - mix) * x));
            }
        }
        voicing.process (out[0], out[0], n);
    });
}
} // namespace DSPLib
