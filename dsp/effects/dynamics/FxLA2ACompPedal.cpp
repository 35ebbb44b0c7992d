/*
 * Sets the decibel law's ratio and threshold from mode and peak reduction, then runs a gain taper
 * over the law's output in place.
 */
#include "FxLA2ACompPedal.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr int32_t kDefaultTaper = 3;
    constexpr float kFixedGain = 2.0f;
} // namespace

FxLA2AComp::FxLA2AComp() : LogLawCompressor (kParameters, { 0.080f, 0.010f })
{
    gainTaper.setType (kDefaultTaper);
    law.setOutputFactor (kFixedGain, false);
    applyDefaults();
}

void FxLA2AComp::applyParameter (int32_t index, float x)
{
    switch (index)
    {
        case kMode: law.setRatio (x > 0.5f ? 8.0f : 2.5f); break;
        case kGain: gainTaper.setValue (x); break;
        case kPeakReduction:
        {
            // Knob 0.4 gives 0.6 × 20 - 20 = -8 dB, an amplitude of about 0.398; the next step
            // turns it back into decibels for the law.
            const float linear = float (std::pow (10.0, double ((1.0f - x) * 20.0f - 20.0f) / 20.0));
            law.setThresholdDb (float (20.0 * std::log10 (double (linear))));
            break;
        }
        default: break;
    }
}

void FxLA2AComp::runStages (const float* in, float* out, uint32_t n)
{
    law.process (in, out, n);
    gainTaper.process (out, out, n);
}
} // namespace DSPLib
