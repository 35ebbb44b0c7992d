#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "RedHead": a boutique high-gain head with deep and boost. One instance per channel. */
class ampRedhead : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kBass,
        kMiddle,
        kTreble,
        kPresence,
        kDeep,
        kMaster,
        kBoost,
        kNumParameters
    };

    ampRedhead();
};
} // namespace DSPLib
