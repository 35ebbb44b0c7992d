#pragma once

#include "ShortAnalogDelay.h"

namespace DSPLib
{
/** "LIVE.DelayDM3": the short analog delay in its darker voicing (high-pass at 100 Hz, a 4 kHz
    low-pass) with a 3 kHz low-pass in the feedback path and the echo level on the taper. */
class FxDelayDM3 : public ShortAnalogDelay
{
public:
    static const VintageVoice kVoice;

    FxDelayDM3();
};
} // namespace DSPLib
