#pragma once

#include "BoosterPedal.h"

namespace DSPLib
{
/** "LIVE.TrebleBooster": the core between a 1750 Hz input high-pass and a 5 kHz output low-pass; traced as the other treble booster. */
class FxTrebleBooster : public BoosterPedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f) };
    static constexpr BoosterRole kRoles[kNumParameters] { BoosterRole::gain };

    FxTrebleBooster();
};
} // namespace DSPLib
