#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Deluxe57": the small combo with two volumes and one tone knob. One instance per channel. */
class ampDeluxe57 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kMicVolume,
        kTone,
        kLevel,
        kNumParameters
    };

    ampDeluxe57();
};
} // namespace DSPLib
