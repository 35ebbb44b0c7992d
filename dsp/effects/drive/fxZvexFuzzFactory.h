#pragma once

#include "FuzzPedal.h"

namespace DSPLib
{
/** "LIVE.FuzzFactory": the octave fuzz. A 20 Hz high-pass and the tone, an octave-up copy blended
    in, the asymmetric shaper at twice the rate, 60 Hz high-pass, 3 kHz low-pass, a top-cut high
    shelf at 1500 Hz (−12 dB at 0, flat at 1), a dry/wet mix, the volume taper and a fixed 0.3 trim. */
class fxZvexFuzzFactory : public FuzzPedal
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTone,
        kTopCut,
        kMix,
        kOctaveLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.6f), knob (0.5f), knob (1.0f),
                                                                 knob (0.5f) };
    static constexpr FuzzRole kRoles[kNumParameters] { FuzzRole::volume, FuzzRole::tone, FuzzRole::shelfTone,
                                                       FuzzRole::mix, FuzzRole::octaveLevel };

    fxZvexFuzzFactory();
};
} // namespace DSPLib
