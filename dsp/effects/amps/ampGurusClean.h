#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "LeadChannel": the clean-to-lead channel of the three-channel boutique head. One instance per
    channel. */
class ampGurusClean : public VoicedAmp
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
        kBoost,
        kNumParameters
    };

    ampGurusClean();
};
} // namespace DSPLib
