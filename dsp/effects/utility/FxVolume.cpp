/*
 * Scales one channel by a gain that glides towards the knob's target. applyParameter sets only the
 * target; the sample loop moves the gain.
 */
#include "FxVolume.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
namespace
{
    constexpr double kSmoothing = 0.001;
}

FxVolume::FxVolume() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void FxVolume::onSampleRateChanged()
{
    applyAllParameters();
}

void FxVolume::applyParameter (int32_t index, float value)
{
    if (index == kVolume)
        targetGain = KnobTaper::defaultLaw (value);
}

void FxVolume::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        for (int32_t i = 0; i < numSamples; ++i)
        {
            // From gain 1 towards 0 the steps run 0.999, 0.998001 and so on, leaving about 37 %
            // after 1000 samples.
            currentGain = float (double (currentGain) + (double (targetGain) - double (currentGain)) * kSmoothing);
            out[0][i] = in[0][i] * currentGain;
        }
    });
}
} // namespace DSPLib
