#pragma once

#include "OcdPedal.h"

namespace DSPLib
{
/** "LIVE.FulltoneOCD": OCD-style drive with the asymmetric shaper: volume, tone, drive and an LP/HP voicing (mid cut 525 or 825 Hz, low-pass 1000 or 1350 Hz, low shelf 0 or +6.5 dB at 125 Hz); 1.5 of output gain. */
class fxFulltoneOCD : public OcdPedal
{
public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kVolume
        knob (0.6f), // kTone
        knob (0.6f), // kDrive
        kVoicingRow,
    };

    fxFulltoneOCD();
};
} // namespace DSPLib
