#pragma once

#include "FuzzPedal.h"

namespace DSPLib
{
/** "LIVE.OctaviaClassic": a 500 Hz high-pass, a gain taper, the asymmetric shaper at twice the rate, 60 Hz high-pass, 3 kHz low-pass, a 1500 Hz high shelf tone (−9 .. +3 dB), level and a 0.3 trim. */
class fxRMOctaviaClassic : public FuzzPedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kTone,
        kLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.75f), knob (0.5f), knob (0.6f) };
    static constexpr FuzzRole kRoles[kNumParameters] { FuzzRole::gain, FuzzRole::shelfTone, FuzzRole::volume };

    fxRMOctaviaClassic();
};
} // namespace DSPLib
