#pragma once

#include "OcdPedal.h"

namespace DSPLib
{
/** "SABdriver": OCD-style drive with three times the standard curve: volume, tone, drive and an LP/HP voicing (mid cut 525 or 825 Hz, low-pass 1000 or 1350 Hz) behind a fixed +4.5 dB low shelf at 125 Hz. */
class fxDistortionOCD : public OcdPedal
{
public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kVolume
        knob (0.6f), // kTone
        knob (0.6f), // kDrive
        kVoicingRow,
    };

    fxDistortionOCD();
};
} // namespace DSPLib
