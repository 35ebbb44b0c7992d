#pragma once

#include "OverdrivePedal.h"

namespace DSPLib
{
/** "LIVE.FulltoneOCD": OCD-style drive with the asymmetric shaper: volume, tone, drive and an LP/HP voicing (mid cut 525 or 825 Hz, low-pass 1000 or 1350 Hz, low shelf 0 or +6.5 dB at 125 Hz); 1.5 of output gain. */
class fxFulltoneOCD : public OverdrivePedal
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
        knob (0.6f),
        knob (0.6f),
        knob (0.6f),
        knob (0.0f, wordsText (OverdrivePedal::voicingText))
    };
    static constexpr OverdriveRole kRoles[kNumParameters] { OverdriveRole::volume, OverdriveRole::tone, OverdriveRole::drive, OverdriveRole::voicing };

    fxFulltoneOCD();
};
} // namespace DSPLib
