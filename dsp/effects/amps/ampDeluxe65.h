#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Deluxe65": the one-by-twelve combo with a bright switch, clean at noon. One instance per
    channel. */
class ampDeluxe65 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTreble,
        kBass,
        kBright,
        kNumParameters
    };

    ampDeluxe65();
};
} // namespace DSPLib
