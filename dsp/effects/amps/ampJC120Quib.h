#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "JC120Quib": another take on the transistor two-by-twelve combo, with its distortion. One instance per
    channel. */
class ampJC120Quib : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTreble,
        kMiddle,
        kBass,
        kDistortion,
        kNumParameters
    };

    ampJC120Quib();
};
} // namespace DSPLib
