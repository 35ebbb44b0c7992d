#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "GK800": the solid-state bass head with its boost and contour. One instance per channel. */
class ampGK800 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kBoost,
        kBass,
        kLoMid,
        kHiMid,
        kTreble,
        kContour,
        kMaster,
        kNumParameters
    };

    ampGK800();
};
} // namespace DSPLib
