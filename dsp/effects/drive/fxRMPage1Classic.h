#pragma once

#include "DrivePedal.h"

namespace DSPLib
{
/** "LIVE.Page1Classic": drive, tone and level; the curve sees twice the signal, between a 500 Hz
    high-pass and a 1000 Hz low-pass. */
class fxRMPage1Classic : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kTone,
        kLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (1.0f) };

    fxRMPage1Classic();
};
} // namespace DSPLib
