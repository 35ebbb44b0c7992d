#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "ENGLQuib": another take on the tight high-gain head, with a bright switch. One instance per
    channel. */
class ampENGLQuib : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kBass,
        kMiddle,
        kTreble,
        kPresence,
        kMaster,
        kBright,
        kNumParameters
    };

    ampENGLQuib();
};
} // namespace DSPLib
