#pragma once

#include "FuzzPedal.h"

namespace DSPLib
{
/** "MaestroBassmaster": a 293 Hz high-pass, the tone, a clip to ±1, the fuzz curve at twice the rate, a 20 Hz high-pass, +8 dB low shelf at 200 Hz, the fuzz level, plus the dry input at its own level (both by the fuzz level law). */
class fxBrassMaster : public FuzzPedal
{
public:
    enum Parameter : int32_t
    {
        kFuzzLevel,
        kTone,
        kDirectLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f), knob (0.6f), knob (0.5f) };
    static constexpr FuzzRole kRoles[kNumParameters] { FuzzRole::fuzzLevel, FuzzRole::tone, FuzzRole::directLevel };

    fxBrassMaster();
};
} // namespace DSPLib
