#pragma once

#include "BoosterPedal.h"

namespace DSPLib
{
/** "Booster": the clean-boost core alone, with its gain knob. */
class FxBooster : public BoosterPedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f) };
    static constexpr BoosterRole kRoles[kNumParameters] { BoosterRole::gain };

    FxBooster();
};
} // namespace DSPLib
