#pragma once

#include "FourVoicingReverb.h"

namespace DSPLib
{
/** "LIVE.DigitalReverb": the four-voicing reverb with its voicings in the other order along the
    knob and the taps scaled with the rate, so its reflections keep their spacing in time. */
class FxDigitalReverb : public FourVoicingReverb
{
public:
    /** The voicing knob's text. */
    static std::wstring voicingText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.3f), // kMix
        knob (0.6f), // kTone: 5000 Hz
        knob (0.3f), // kDecay
        knob (0.41f, wordsText (&voicingText)), // kVoicing: chamber
    };

    FxDigitalReverb();
};
} // namespace DSPLib
