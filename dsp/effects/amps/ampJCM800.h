#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "JCM800": the master-volume lead head. One instance per channel. */
class ampJCM800 : public VoicedAmp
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
        kInput,
        kNumParameters
    };

    ampJCM800();
};
} // namespace DSPLib
