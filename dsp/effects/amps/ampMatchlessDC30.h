#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "MatchlessDC30": the boutique class-A two-by-twelve combo. One instance per channel. */
class ampMatchlessDC30 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kTreble,
        kBass,
        kCut,
        kMaster,
        kNumParameters
    };

    ampMatchlessDC30();
};
} // namespace DSPLib
