#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "SVT": the all-tube bass head with its three-band EQ and frequency switch. One instance per
    channel. */
class ampSVT : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kBass,
        kMiddle,
        kTreble,
        kFrequency,
        kUltraLo,
        kUltraHi,
        kMaster,
        kNumParameters
    };

    ampSVT();
};
} // namespace DSPLib
