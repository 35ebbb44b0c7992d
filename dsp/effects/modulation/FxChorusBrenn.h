#pragma once

#include "SweptDelayFx.h"
#include "VibeVoicingEq.h"

#include <array>
#include <string>

namespace DSPLib
{
/** "ChorusBrenn": the anti-phase stereo chorus of "ChorusAnalog" without its tone filter; above
    0.5 the voicing switch ("Analog1") runs each channel's whole output through the vibe voicing
    EQ. Stereo. */
class FxChorusBrenn : public SweptDelayFx
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kLevel,
        kDepth,
        kVoicing,
        kNumParameters
    };

    static float timesSix (float v) { return 6.0f * v; }
    static std::wstring voicingText (float v);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.2f), // kRate: 0.9666 Hz
        knob (0.5f, numberText (L"%1.1f", timesSix)), // kLevel
        knob (0.7f, numberText (L"%1.1f", timesSix)), // kDepth
        knob (0.8f, wordsText (voicingText)),
    };

    FxChorusBrenn();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    void backStage (int32_t channel, float* out, int32_t n) override;
    void clearOwnStates() override;
    void redesign() override;

private:
    bool voiced = true;
    std::array<VibeVoicingEq, 2> voicing;
};
} // namespace DSPLib
