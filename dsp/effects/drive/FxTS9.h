#pragma once

#include "DrivePedal.h"

namespace DSPLib
{
/** "LIVE.TS9": drive, tone and level. The drive gain never falls below 0.1 and follows the knob at
    once; the curve sees twice the signal; the level knob reaches
    1.4866 at full travel. */
class FxTS9 : public DrivePedal
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kTone,
        kLevel,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (0.6f) };

    FxTS9();
};
} // namespace DSPLib
