#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "RectifierBrenn": another take on the modern high-gain head, with its mode switch. One instance per
    channel. */
class ampRectifierBrenn : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kTreble,
        kMiddle,
        kBass,
        kPresence,
        kMaster,
        kMode,
        kRectifier,
        kNumParameters
    };

    ampRectifierBrenn();
};
} // namespace DSPLib
