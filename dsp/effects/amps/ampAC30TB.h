#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "AC Boost": the two-by-twelve class-A combo with its treble-boost channel. One instance per
    channel. */
class ampAC30TB : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTreble,
        kBass,
        kCut,
        kMaster,
        kBright,
        kNumParameters
    };

    ampAC30TB();
};
} // namespace DSPLib
