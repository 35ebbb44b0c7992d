#pragma once

#include "FuzzPedal.h"

namespace DSPLib
{
/** "LIVE.Octavia": a 500 Hz high-pass, a gain taper, the asymmetric shaper at twice the rate, 60 Hz high-pass, 3 kHz low-pass, level and a 0.3 trim. */
class fxRMOctavia : public FuzzPedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.6f) };
    static constexpr FuzzRole kRoles[kNumParameters] { FuzzRole::gain, FuzzRole::volume };

    fxRMOctavia();
};
} // namespace DSPLib
