#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Hiwatt103": a hundred-watt head of huge clean headroom. One instance per channel. */
class ampHiwatt103 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kNormalVolume,
        kBrilliantVolume,
        kBass,
        kTreble,
        kMiddle,
        kPresence,
        kMaster,
        kNumParameters
    };

    ampHiwatt103();
};
} // namespace DSPLib
