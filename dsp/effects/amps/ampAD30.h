#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "OrangeAD30": the class-A two-channel thirty-watt head. One instance per channel. */
class ampAD30 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kBass,
        kTreble,
        kVolume,
        kChannel,
        kOutput,
        kNumParameters
    };

    ampAD30();
};
} // namespace DSPLib
