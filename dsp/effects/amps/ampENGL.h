#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "ENGL": a tight, precise high-gain head. One instance per channel. */
class ampENGL : public VoicedAmp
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
        kNumParameters
    };

    ampENGL();
};
} // namespace DSPLib
