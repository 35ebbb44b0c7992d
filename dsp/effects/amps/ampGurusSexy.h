#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "SexyChannel": the warm mid-gain channel of a three-channel boutique head. One instance per
    channel. */
class ampGurusSexy : public VoicedAmp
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
        kNumParameters
    };

    ampGurusSexy();
};
} // namespace DSPLib
