#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "GK700RBII": the solid-state bass head with two mid bands and a contour. One instance per
    channel. */
class ampGK700 : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kBass,
        kLoMid,
        kHiMid,
        kTreble,
        kContour,
        kMaster,
        kNumParameters
    };

    ampGK700();
};
} // namespace DSPLib
