#pragma once

#include "FuzzPedal.h"

namespace DSPLib
{
/** "LIVE.Axis": a 20 Hz high-pass, the gain knob sweeping the fuzz tone voicing, the asymmetric shaper at twice the rate, 60 Hz high-pass, 1 kHz low-pass, level and a 0.3 trim. */
class fxRMAxis : public FuzzPedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.6f) };
    static constexpr FuzzRole kRoles[kNumParameters] { FuzzRole::tone, FuzzRole::volume };

    fxRMAxis();
};
} // namespace DSPLib
