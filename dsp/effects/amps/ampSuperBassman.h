#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "SuperBassman": the modern three-hundred-watt tube bass head. One instance per channel. */
class ampSuperBassman : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kBass,
        kMiddle,
        kTreble,
        kDeep,
        kBright,
        kMaster,
        kNumParameters
    };

    ampSuperBassman();
};
} // namespace DSPLib
