#pragma once

#include "DrivePedal.h"

namespace DSPLib
{
/** "DistortionVelst": level, tone and drive; a tight 720 Hz high-pass, 1723 Hz low-pass and the
    three-band tone sweep. */
class fxDistortionVelst : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kTone,
        kDrive,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f), knob (0.5f), knob (0.6f) };

    fxDistortionVelst();
};
} // namespace DSPLib
