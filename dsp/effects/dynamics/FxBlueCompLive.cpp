/*
 * Maps four knobs onto the decibel law and the tone shelf, with ratio and release fixed at
 * construction.
 */
#include "FxBlueCompLive.h"

#include <cmath>

namespace DSPLib
{
FxBlueCompLive::FxBlueCompLive() : ShelvedLogLawCompressor (kParameters, { 0.25f, 0.0f })
{
    law.setRatio (5.0f);
    law.setOutputFactor (0.0f, true);
    // Applied here because a virtual call from a base constructor cannot reach this class's
    // applyParameter.
    applyDefaults();
}

void FxBlueCompLive::applyParameter (int32_t index, float x)
{
    switch (index)
    {
        // Knob 0.3 is unity gain: 30 × 0.3 - 9 = 0 dB.
        case kLevel: law.setOutputFactor (float (std::pow (10.0, (30.0 * x - 9.0) / 20.0)), true); break;
        case kTone: setTone (x); break;
        case kAttack: law.setAttackSeconds (LogGainLaw::attackTaperSeconds (x)); break;
        case kSustain: law.setThresholdDb (sustainThresholdDb (x, 40.0f)); break;
        default: break;
    }
}
} // namespace DSPLib
