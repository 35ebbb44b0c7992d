#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Plexi": the hundred-watt lead head without a master. One instance per channel. */
class ampPlexi : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kPresence,
        kBass,
        kMiddle,
        kTreble,
        kVolumeI,
        kVolumeII,
        kNumParameters
    };

    ampPlexi();
};
} // namespace DSPLib
