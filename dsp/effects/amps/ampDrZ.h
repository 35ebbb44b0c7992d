#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "DrZ": the boutique three-knob head. One instance per channel. */
class ampDrZ : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kBass,
        kTreble,
        kNumParameters
    };

    ampDrZ();
};
} // namespace DSPLib
