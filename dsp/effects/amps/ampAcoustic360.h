#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Acoustic360": a transistor bass head with its fuzz. One instance per channel. */
class ampAcoustic360 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kBass,
        kMiddle,
        kTreble,
        kBright,
        kFuzz,
        kMaster,
        kNumParameters
    };

    ampAcoustic360();
};
} // namespace DSPLib
