#pragma once

#include "VintageMonoDelay.h"

namespace DSPLib
{
/** Base of the two short analog delays: time, echo level, feedback and a sync switch that syncs at
    or above 0.5, in this order; the members give their voice. */
class ShortAnalogDelay : public VintageMonoDelay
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
        knob (0.6f), // kEchoLevel
        knob (0.6f), // kFeedback: up to 0.85
        kSyncOnAboveHalfRow, // kSync
    };

protected:
    /** Not while processing; voice must outlive the object (static data). */
    explicit ShortAnalogDelay (const VintageVoice& voice) : VintageMonoDelay (kParameters, voice) {}
};
} // namespace DSPLib
