/*
 * Wraps DividerCore as a pedal that mixes one- and two-octaves-down voices with the dry signal.
 * Parameter writes go straight to the core's tapers and blocks straight to its process method.
 */
#include "FxOctave.h"

namespace DSPLib
{
FxOctave::FxOctave() : FxCommon (kParameters)
{
    // Set once, here, because the core forbids changing it while processing.
    core.setSecondDivider (true);
    onSampleRateChanged();
    applyDefaults();
}

void FxOctave::onSampleRateChanged()
{
    core.setSampleRate (getSampleRate());
    applyAllParameters();
}

void FxOctave::reset()
{
    core.reset();
}

void FxOctave::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kTwoOctavesLevel: core.setTwoOctaveLevel (value); break;
        case kDryLevel: core.setDryLevel (value); break;
        case kOctaveLevel: core.setOctaveLevel (value); break;
        default: break;
    }
}

void FxOctave::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1,
                      [&] (float** input, float** output, int32_t n) { core.process (input[0], output[0], n); });
}
} // namespace DSPLib
