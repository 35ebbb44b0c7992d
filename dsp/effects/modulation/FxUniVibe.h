#pragma once

#include "DopplerRotor.h"
#include "SweptDelay.h"
#include "VibeVoicingEq.h"

#include "framework/FxCommon.h"

namespace DSPLib
{
/** "UniVibe": the rotor of the rotating speaker (mode below 0.5) or a vibrato tap swept by a
    cosine about 2.1 ms with the dry path kept at 0.707 (mode 0.5 and above), both through the vibe
    voicing. Only the chosen mode's state moves; switching back resumes the other where it
    stopped. Mono (one instance per channel). */
class FxUniVibe : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kSpeed,
        kMode,
        kMix,
        kDepth,
        kStored,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.4f),       // kSpeed: 4.048 Hz, rotor and vibrato
        knob (0.6f),       // kMode: vibrato from 0.5; also sets the vibrato depth
        knob (0.6f),       // kMix
        knob (1.0f),       // kDepth: vibrato swing up to 2 ms; the later of kMode and kDepth wins
        storedOnly (0.8f), // kStored

    };

    FxUniVibe();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread (the end of a fade-out): the rotor line falls silent. */
    void reset() override { rotor.clearSamples(); }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** The vibrato mode's dry path and overall gain. */
    static constexpr float kVibratoGain = 0.707f;

    bool vibratoMode = true;
    float rate = 4.048f;
    float mix = 0.6f;
    DopplerRotor rotor;
    SweptDelay vibrato { { false, false, 0.0f } };
    SweptDelay::Channel vibratoLine { 10000 };
    VibeVoicingEq voicing;
};
} // namespace DSPLib
