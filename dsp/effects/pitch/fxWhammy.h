#pragma once

#include "PitchPedal.h"

namespace DSPLib
{
/** "Whammy": the pitch pedal with mode, level, branch switch and pedal (two more slots stored
    only); mode 10 keeps the pitch in both branches. */
class fxWhammy : public PitchPedal
{
public:
    enum Parameter : int32_t
    {
        kMode,
        kLevel,
        kBranch,
        kPedal,
        kSpare1,
        kSpare2,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f), knob (0.5f), knob (1.0f),
                                                                 knob (0.5f), knob (0.0f), knob (0.0f) };
    static constexpr PitchPedalRole kRoles[kNumParameters] { PitchPedalRole::mode,  PitchPedalRole::level,
                                                             PitchPedalRole::branch, PitchPedalRole::pedal,
                                                             PitchPedalRole::none,  PitchPedalRole::none };

    fxWhammy();
};
} // namespace DSPLib
