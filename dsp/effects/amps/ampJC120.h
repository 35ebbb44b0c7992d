#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "RolandJC120": the transistor two-by-twelve combo with its famous clean sound. One instance per
    channel. */
class ampJC120 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTreble,
        kMiddle,
        kBass,
        kBright,
        kNumParameters
    };

    ampJC120();
};
} // namespace DSPLib
