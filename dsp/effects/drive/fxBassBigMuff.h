#pragma once

#include "DrivePedal.h"

namespace DSPLib
{
/** "BassBigMuff": the fuzz chain with the standard curve, a 250 Hz high-pass and a dry/wet mix in
    place of the level, so the bass can be kept under the fuzz. */
class fxBassBigMuff : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kTone,
        kMix,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (0.5f) };

    fxBassBigMuff();
};
} // namespace DSPLib
