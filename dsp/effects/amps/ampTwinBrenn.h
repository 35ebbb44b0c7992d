#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "TwinBrenn": another take on the big clean combo, with a master. One instance per channel. */
class ampTwinBrenn : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTreble,
        kMiddle,
        kBass,
        kBright,
        kMaster,
        kNumParameters
    };

    ampTwinBrenn();
};
} // namespace DSPLib
