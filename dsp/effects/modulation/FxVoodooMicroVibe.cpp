/*
 * Feeds the inherited allpass sweep an input whose loudness swings with the same rate and counter
 * as the sweep, so the speed knob moves both together. The intensity knob is kept for that swing
 * and also sets the feedback.
 */
#include "FxVoodooMicroVibe.h"

#include "PhaserLaws.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kTwoPi = 6.2831855f;
}

FxVoodooMicroVibe::FxVoodooMicroVibe() : MicroVibeBase (kParameters)
{
    sweep.offset = -0.4f;
    applyDefaults();
    onSampleRateChanged();
}

void FxVoodooMicroVibe::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kSpeed: sweep.rate = speedFor (value); break;
        case kIntensity:
            intensity = value;
            sweep.feedback = float (0.35 * double (value) + 0.25);
            break;
        case kDepth: sweep.span = PhaserLaws::span (value); break;
        default: break;
    }
}

float FxVoodooMicroVibe::cascadeInput (float x, float fedBack, int32_t phase, float sampleRate) const
{
    const double swing = double (std::cos (kTwoPi * sweep.rate * float (phase) / sampleRate));
    // At intensity 0.6 the factor runs from 1.0 (swing -1) to 1.6 (swing +1); the fed-back term is
    // added afterwards, unscaled.
    const double loudness = (swing + 1.0) * 0.5 * double (intensity) + (1.0 - double (intensity)) + 0.6;
    return float (loudness * double (x) + double (fedBack));
}
} // namespace DSPLib
