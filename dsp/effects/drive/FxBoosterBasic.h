#pragma once

#include "BoosterPedal.h"

namespace DSPLib
{
/** "LIVE.Booster": the core, ±12 dB bass (100 Hz) and treble (3 kHz) shelves and a ±12 dB level; the gain knob reaches 0.9. */
class FxBoosterBasic : public BoosterPedal
{
public:
    enum Parameter : int32_t
    {
        kTreble,
        kBass,
        kLevel,
        kGain,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.4f), knob (0.7f), knob (0.7f) };
    static constexpr BoosterRole kRoles[kNumParameters] { BoosterRole::treble, BoosterRole::bass, BoosterRole::level, BoosterRole::gain };

    FxBoosterBasic();
};
} // namespace DSPLib
