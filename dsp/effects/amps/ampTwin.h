#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Twin": the big clean two-by-twelve combo. One instance per channel. */
class ampTwin : public VoicedAmp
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

    ampTwin();
};
} // namespace DSPLib
