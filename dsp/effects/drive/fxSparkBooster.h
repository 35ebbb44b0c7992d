#pragma once

#include "BoosterPedal.h"

namespace DSPLib
{
/** "LIVE.SparkBooster": as the basic booster plus a three-way voice: below 0.2 a +5 dB mid peak at 400 Hz, above 0.8 a +5 dB low shelf at 200 Hz, flat between. */
class fxSparkBooster : public BoosterPedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kLevel,
        kVoice,
        kTreble,
        kBass,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.7f), knob (0.7f), knob (0.0f), knob (0.6f), knob (0.4f) };
    static constexpr BoosterRole kRoles[kNumParameters] { BoosterRole::gain, BoosterRole::level, BoosterRole::voice, BoosterRole::treble, BoosterRole::bass };

    fxSparkBooster();
};
} // namespace DSPLib
