#pragma once

#include "DrivePedal.h"

namespace DSPLib
{
/** "OverdriveQuib": the reference overdrive: drive, a three-band tone sweep and a dry/wet mix
    around the drive chain (250 Hz high-pass, 1750 Hz low-pass). */
class fxOverdriveQuib : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kTone,
        kMix,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (0.6f) };

    fxOverdriveQuib();
};
} // namespace DSPLib
