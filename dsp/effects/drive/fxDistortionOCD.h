#pragma once

#include "OverdrivePedal.h"

namespace DSPLib
{
/** "SABdriver": OCD-style drive with three times the standard curve: volume, tone, drive and an LP/HP voicing (mid cut 525 or 825 Hz, low-pass 1000 or 1350 Hz) behind a fixed +4.5 dB low shelf at 125 Hz. */
class fxDistortionOCD : public OverdrivePedal
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTone,
        kDrive,
        kVoicing,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f),
        knob (0.6f),
        knob (0.6f),
        knob (0.0f, wordsText (OverdrivePedal::voicingText))
    };
    static constexpr OverdriveRole kRoles[kNumParameters] { OverdriveRole::volume, OverdriveRole::tone, OverdriveRole::drive, OverdriveRole::voicing };

    fxDistortionOCD();
};
} // namespace DSPLib
