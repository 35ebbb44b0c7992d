#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "CrunchChannel": the crunch channel of the three-channel boutique head. One instance per
    channel. */
class ampGurusCrunch : public VoicedAmp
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
        kBoost,
        kNumParameters
    };

    ampGurusCrunch();
};
} // namespace DSPLib
