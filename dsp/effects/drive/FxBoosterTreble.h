#pragma once

#include "BoosterPedal.h"

namespace DSPLib
{
/** "TrebleBooster": the core between a 468 Hz input high-pass and an 8 kHz output low-pass; every setter call is traced. */
class FxBoosterTreble : public BoosterPedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f) };
    static constexpr BoosterRole kRoles[kNumParameters] { BoosterRole::gain };

    FxBoosterTreble();
};
} // namespace DSPLib
