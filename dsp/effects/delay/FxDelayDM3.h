#pragma once

#include "VintageMonoDelay.h"

namespace DSPLib
{
/** "LIVE.DelayDM3": the short analog delay in its darker voicing (high-pass at 100 Hz, a 4 kHz
    low-pass) with a 3 kHz low-pass in the feedback path and the echo level on the taper. */
class FxDelayDM3 : public VintageMonoDelay
{
public:
    enum Parameter : int32_t
    {
        kTime,
        kEchoLevel,
        kFeedback,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.75f), // kTime: 20 to 300 ms on the taper, or a note value
        knob (0.6f), // kEchoLevel: on the taper
        knob (0.6f), // kFeedback: up to 0.85
        kSyncOnAboveHalfRow, // kSync
    };

    static const VintageVoice kVoice;

    FxDelayDM3();
};
} // namespace DSPLib
