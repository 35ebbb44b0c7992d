#pragma once

#include "DrivePedal.h"

namespace DSPLib
{
/** "LIVE.Spitfire": drive and level only; the curve sees twice the signal, between a 200 Hz
    high-pass and a 3000 Hz low-pass. */
class fxRMSpitfire : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f) };

    fxRMSpitfire();
};
} // namespace DSPLib
