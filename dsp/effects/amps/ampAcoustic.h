#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Acoustic": a clean amp for acoustic instruments. One instance per channel. */
class ampAcoustic : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kBass,
        kMiddle,
        kTreble,
        kPresence,
        kNumParameters
    };

    ampAcoustic();
};
} // namespace DSPLib
