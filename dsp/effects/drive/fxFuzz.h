#pragma once

#include "FuzzPedal.h"

namespace DSPLib
{
/** "Fuzz": the tone, a clip to ±1, the fuzz curve at twice the rate, a 60 Hz high-pass and the level (by the fuzz level law; 0.3 at 0.5). */
class fxFuzz : public FuzzPedal
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kTone,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f), knob (0.5f) };
    static constexpr FuzzRole kRoles[kNumParameters] { FuzzRole::fuzzLevel, FuzzRole::tone };

    fxFuzz();
};
} // namespace DSPLib
