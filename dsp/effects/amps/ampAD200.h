#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "OrangeAD200": the two-hundred-watt all-tube bass head. One instance per channel. */
class ampAD200 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kBass,
        kMiddle,
        kTreble,
        kMaster,
        kNumParameters
    };

    ampAD200();
};
} // namespace DSPLib
