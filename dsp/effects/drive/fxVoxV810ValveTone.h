#pragma once

#include "BoosterPedal.h"

namespace DSPLib
{
/** "LIVE.VoxV810": a 150 Hz input high-pass, the core with the hotter curve input, a tone low-pass (1500 .. 10000 Hz) and a ±12 dB level (unity at 0.5). */
class fxVoxV810ValveTone : public BoosterPedal
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kGain,
        kTone,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f), knob (0.6f), knob (0.4f) };
    static constexpr BoosterRole kRoles[kNumParameters] { BoosterRole::level, BoosterRole::gain, BoosterRole::tone };

    fxVoxV810ValveTone();
};
} // namespace DSPLib
