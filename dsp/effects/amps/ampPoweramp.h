#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "PowerAmp": a tube power section alone, for a preamp of its own. One instance per channel. */
class ampPoweramp : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kDrive,
        kPresence,
        kDepth,
        kSag,
        kLevel,
        kNumParameters
    };

    ampPoweramp();
};
} // namespace DSPLib
