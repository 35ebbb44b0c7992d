#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "JCM900": a high-gain lead head with clipping diodes. One instance per channel. */
class ampJCM900 : public VoicedAmp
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
        kNumParameters
    };

    ampJCM900();
};
} // namespace DSPLib
