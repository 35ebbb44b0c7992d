#pragma once

#include "DrivePedal.h"

namespace DSPLib
{
/** The four-knob drive registered under nine model names ("Spitfire", "Voodoo1", "VoodooAxe",
    "Axis", "VisionOctavia", "VoodooBlues", "Octavia", "DistortionTS9", "SpitfireX"): drive, tone,
    dry/wet mix and level around the drive chain (720 Hz high-pass, 723 Hz low-pass). The level
    acts after the mix, so at mix 0 it scales the dry signal as well. */
class FourKnobDrive : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kTone,
        kMix,
        kLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (0.5f), knob (1.0f) };

    FourKnobDrive();
};
} // namespace DSPLib
