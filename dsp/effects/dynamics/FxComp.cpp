/*
 * Blends a compressed, tone-shaped copy of the input with the input itself, using a mix weight and
 * a level gain that the knobs prepare.
 */
#include "FxComp.h"

#include <cmath>

namespace DSPLib
{
FxComp::FxComp() : ShelvedLogLawCompressor (kParameters, { 0.25f, 0.0f })
{
    law.setRatio (4.0f);
    law.setOutputFactor (1.0f, false);
    applyDefaults();
}

void FxComp::applyParameter (int32_t index, float x)
{
    switch (index)
    {
        case kMix:
        {
            const double v = x;
            // The curve lifts the middle of the knob: 0.7 gives about 0.852. At 1 it gives about
            // 1.0009, so the dry weight ends just below zero.
            mix = float (2.11527060954362 * v - 1.83435992861297 * v * v + 0.941062816522106 * v * v * v
                         - 0.221074510317038 * v * v * v * v);
            break;
        }
        case kAttack: law.setAttackSeconds (LogGainLaw::attackTaperSeconds (x)); break;
        case kLevel: level = float (std::pow (10.0, (24.0 * x - 12.0) / 20.0)); break;
        case kTone: setTone (x); break;
        case kSustain: law.setThresholdDb (sustainThresholdDb (x, 36.0f)); break;
        default: break;
    }
}

void FxComp::runStages (const float* in, float* out, uint32_t n)
{
    // The wet path fills out first and the loop still reads in, so the two must be different
    // arrays.
    ShelvedLogLawCompressor::runStages (in, out, n);
    for (uint32_t i = 0; i < n; ++i)
        out[i] = ((1.0f - mix) * in[i] + mix * out[i]) * level;
}
} // namespace DSPLib
