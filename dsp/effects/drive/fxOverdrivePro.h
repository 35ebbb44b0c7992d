#pragma once

#include "OverdrivePedal.h"

namespace DSPLib
{
/** "LIVE.OverdrivePro": the standard curve at twice its input behind a switchable mid boost (−3 .. +15 dB at 750 Hz, on below 0.5) and a 500 Hz high-pass, then 1 kHz low-pass, −3 dB at 550 Hz and the OCD tone: drive, tone, volume, mid boost, boost switch. */
class fxOverdrivePro : public OverdrivePedal
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kTone,
        kVolume,
        kMidBoost,
        kMidBoostSwitch,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f),
        knob (0.6f),
        knob (0.6f),
        knob (0.6f),
        knob (0.0f, wordsText (OverdrivePedal::midBoostSwitchText))
    };
    static constexpr OverdriveRole kRoles[kNumParameters] { OverdriveRole::drive, OverdriveRole::tone, OverdriveRole::volume, OverdriveRole::midBoost, OverdriveRole::midBoostSwitch };

    fxOverdrivePro();
};
} // namespace DSPLib
