#pragma once

#include "VintageMonoDelay.h"

namespace DSPLib
{
/** "DelayBrenn": a delay of 100 ms to 1 s (or a note value) whose analog switch turns a wider
    flutter and the vintage voicing on together; the feedback reaches 1. */
class FxDelayBrenn : public VintageMonoDelay
{
public:
    enum Parameter : int32_t
    {
        kTime,
        kFeedback,
        kEchoLevel,
        kSync,
        kAnalog,
        kNumParameters
    };

    /** "ON" from 0.51, a step above where the switch acts. */
    static std::wstring analogText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kTime: 100 ms to 1 s on the taper, or a note value
        knob (0.6f), // kFeedback
        knob (0.6f), // kEchoLevel
        kSyncOnAboveHalfRow, // kSync
        knob (0.6f, wordsText (analogText)), // kAnalog: flutter and voicing above 0.5
    };

    static const VintageVoice kVoice;

    FxDelayBrenn();
};
} // namespace DSPLib
