/*
 * Runs each block through a high-pass, a gliding volume and a fixed doubling, the last two in
 * place on the output.
 */
#include "FxHpfPro.h"

#include "EqBand.h"

namespace DSPLib
{
FxHpfPro::FxHpfPro() : FxCommon (kParameters)
{
    applyDefaults();
}

void FxHpfPro::onSampleRateChanged()
{
    // The high-pass coefficients hold for one rate only.
    applyAllParameters();
}

void FxHpfPro::reset()
{
    highpass.reset();
}

void FxHpfPro::applyParameter (int32_t index, float value)
{
    // The default 0.6 gives 165 × 0.6 + 35 = 134 Hz.
    if (index == kCutoff)
        designBand (highpass, { BandKind::highpass, cutoffHz (value), 0.7f }, 0.0f, getSampleRate());
    else if (index == kVolume)
        volume.setValue (value);
}

void FxHpfPro::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        const auto count = uint32_t (n);
        highpass.process (in[0], out[0], count);
        volume.process (out[0], out[0], count);
        for (uint32_t i = 0; i < count; ++i)
            out[0][i] *= kMakeUp;
    });
}
} // namespace DSPLib
