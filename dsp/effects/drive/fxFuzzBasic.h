#pragma once

#include "FuzzPedal.h"

namespace DSPLib
{
/** "LIVE.Fuzz": a 20 Hz high-pass, the tone, the asymmetric shaper at twice the rate, 60 Hz high-pass, 1 kHz low-pass, the volume taper and a fixed 0.3 trim. */
class fxFuzzBasic : public FuzzPedal
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTone,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.6f) };
    static constexpr FuzzRole kRoles[kNumParameters] { FuzzRole::volume, FuzzRole::tone };

    fxFuzzBasic();
};
} // namespace DSPLib
