#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "ENGLVelst": a third take on the tight high-gain head, with very large tetrodes. One instance per
    channel. */
class ampENGLVelst : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kBass,
        kMiddle,
        kTreble,
        kPresence,
        kMaster,
        kNumParameters
    };

    ampENGLVelst();
};
} // namespace DSPLib
