#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "LaneyGH50": a fifty-watt lead head with its pre boost. One instance per channel. */
class ampLaneyGH50 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kBass,
        kMiddle,
        kTreble,
        kPresence,
        kVolume,
        kPreBoost,
        kNumParameters
    };

    ampLaneyGH50();
};
} // namespace DSPLib
