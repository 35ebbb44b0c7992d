#pragma once

#include "FourVoicingReverb.h"

namespace DSPLib
{
/** "FreeVerb": the four-voicing reverb with the taps at fixed sample counts. */
class FxFreeverb : public FourVoicingReverb
{
public:
    /** The voicing knob's text. */
    static std::wstring voicingText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kMix
        knob (0.5f), // kTone: 4250 Hz
        knob (0.5f), // kDecay
        knob (0.6f, wordsText (&voicingText)), // kVoicing: chamber
    };

    FxFreeverb();
};
} // namespace DSPLib
