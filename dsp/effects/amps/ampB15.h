#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "B15": the bass combo with its closed one-by-fifteen. One instance per channel. */
class ampB15 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kBass,
        kTreble,
        kBright,
        kNumParameters
    };

    ampB15();
};
} // namespace DSPLib
