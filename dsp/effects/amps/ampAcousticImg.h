#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "AcousticImg": an acoustic-imaging amp that gives a pickup a body. One instance per channel. */
class ampAcousticImg : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kBass,
        kMiddle,
        kTreble,
        kBody,
        kAir,
        kLevel,
        kNumParameters
    };

    ampAcousticImg();
};
} // namespace DSPLib
