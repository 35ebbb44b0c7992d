#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "EVH": a high-gain head with pre and post gain. One instance per channel. */
class ampEVH : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kPreGain,
        kLow,
        kMid,
        kHigh,
        kPresence,
        kResonance,
        kPostGain,
        kNumParameters
    };

    ampEVH();
};
} // namespace DSPLib
