#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "AcousticPro": the larger amp for acoustic instruments. One instance per channel. */
class ampAcousticPro : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kBass,
        kMiddle,
        kTreble,
        kPresence,
        kMaster,
        kNumParameters
    };

    ampAcousticPro();
};
} // namespace DSPLib
