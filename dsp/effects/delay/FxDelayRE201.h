#pragma once

#include "VintageMonoDelay.h"

namespace DSPLib
{
/** "DelayRe201": a tape echo of 100 ms to 1 s (or a note value) with flutter, the vintage voicing
    and a tone low-pass (500 to 6500 Hz) on the echoes; the feedback reaches 0.85. */
class FxDelayRE201 : public VintageMonoDelay
{
public:
    enum Parameter : int32_t
    {
        kIntensity,
        kEchoLevel,
        kTone,
        kTime,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kIntensity: the feedback, up to 0.85
        knob (0.6f), // kEchoLevel
        knob (0.0f), // kTone: 500 to 6500 Hz
        knob (0.75f), // kTime: 100 ms to 1 s on the taper, or a note value
        kSyncOnBelowHalfRow, // kSync
    };

    static const VintageVoice kVoice;

    FxDelayRE201();
};
} // namespace DSPLib
