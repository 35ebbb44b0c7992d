#pragma once

#include "FuzzPedal.h"

namespace DSPLib
{
/** "LIVE.VoodooAxe": a 20 Hz high-pass, the gain knob sweeping the fuzz tone voicing, the asymmetric shaper at twice the rate, 60 Hz high-pass, 1 kHz low-pass, level, an 800 Hz low shelf tone (−9 .. +3 dB) and a 0.3 trim. */
class fxRMVoodooAxe : public FuzzPedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kTone,
        kLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (0.6f) };
    static constexpr FuzzRole kRoles[kNumParameters] { FuzzRole::tone, FuzzRole::shelfTone, FuzzRole::volume };

    fxRMVoodooAxe();
};
} // namespace DSPLib
