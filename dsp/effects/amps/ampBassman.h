#pragma once

#include "VoicedAmp.h"

namespace DSPLib
{
/** "Bassman": the four-by-ten combo with jumpered channels. One instance per channel. */
class ampBassman : public VoicedAmp
{
public:
    enum Parameter : int32_t
    {
        kBrightVolume,
        kNormalVolume,
        kTreble,
        kBass,
        kMiddle,
        kPresence,
        kNumParameters
    };

    ampBassman();
};
} // namespace DSPLib
