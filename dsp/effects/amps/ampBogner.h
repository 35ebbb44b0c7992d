#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Bogner": the boutique high-gain head with its boost. One instance per channel. */
class ampBogner : public VoicedAmp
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
        kBoost,
        kNumParameters
    };

    ampBogner();
};
} // namespace DSPLib
