#pragma once

#include "OverdrivePedal.h"

namespace DSPLib
{
/** "Overdrive": the standard curve behind a 500 Hz high-pass, a −10 dB cut at 550 Hz and the OCD tone: volume, tone, drive. */
class fxOverdrive : public OverdrivePedal
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTone,
        kDrive,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f),
        knob (0.6f),
        knob (0.6f)
    };
    static constexpr OverdriveRole kRoles[kNumParameters] { OverdriveRole::volume, OverdriveRole::tone, OverdriveRole::drive };

    fxOverdrive();
};
} // namespace DSPLib
