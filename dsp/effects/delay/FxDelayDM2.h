#pragma once

#include "VintageMonoDelay.h"

namespace DSPLib
{
/** "VintageDelay": a short analog delay of 20 to 300 ms (or a note value) with flutter and the
    vintage voicing; the feedback reaches 0.85. Every setParameter call writes a trace line. */
class FxDelayDM2 : public VintageMonoDelay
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

    static const VintageVoice kVoice;

    FxDelayDM2();
};
} // namespace DSPLib
