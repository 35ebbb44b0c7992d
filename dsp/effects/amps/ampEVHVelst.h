#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "EvhVelst": another take on the pre- and post-gain high-gain head, with large pentodes. One instance per
    channel. */
class ampEVHVelst : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kLow,
        kMid,
        kHigh,
        kPresence,
        kResonance,
        kVolume,
        kNumParameters
    };

    ampEVHVelst();
};
} // namespace DSPLib
