#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Rectifier": the modern high-gain head with its choice of rectifier. One instance per
    channel. */
class ampRectifier : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kTreble,
        kMiddle,
        kBass,
        kPresence,
        kMaster,
        kRectifier,
        kNumParameters
    };

    ampRectifier();
};
} // namespace DSPLib
