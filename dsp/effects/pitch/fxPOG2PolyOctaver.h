#pragma once

#include "OctaverVoice.h"
#include "SwellGate.h"

#include "effects/modulation/ModulatedDelayLine.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>
#include <cstdint>
#include <string>

namespace DSPLib
{
/** "LIVE.POG2PolyOctaver": the dry signal and four voices (two octaves down, one down, one up, two
    up) at their own levels, with three treatments by mode: a swell that fades each onset in (the
    voices always, the dry too from mode 1), a low-pass on every voice (and on the dry from mode 2),
    and a detune line that adds a copy of the upper voices (and of the dry in mode 3) delayed by
    2.1 ms and swept at 2 Hz by up to 2 ms. Mono. */
class fxPOG2PolyOctaver : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kDryLevel,
        kTwoDownLevel,
        kOneDownLevel,
        kOneUpLevel,
        kTwoUpLevel,
        kMode,
        kQ,
        kSwell,
        kLowpass,
        kDetune,
        kNumParameters
    };
    static constexpr int32_t kVoices = 4;

    /** The mode (0..3) of a knob value, and its text ("BYPASS", "ATTACK", "ATTACK+LP",
        "ATTACK+LP+DETUNE"). */
    static int32_t modeFor (float v);
    static std::wstring modeText (float v);
    /** The low-pass Q of a knob value (0.7, 1, 2 or 4), and its text ("Q:4.0"). */
    static float qFor (float v);
    static std::wstring qText (float v);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), knob (0.5f), knob (0.5f), knob (0.5f), knob (0.5f), knob (0.0f, wordsText (modeText)),
        knob (0.0f, wordsText (qText)), knob (0.0f), knob (1.0f), knob (0.0f)
    };

    fxPOG2PolyOctaver();

    /** Not while processing: prepares the voices, the swell and the detune line for the effect's
        rate, then applies every parameter. */
    void onSampleRateChanged() override;
    /** Audio thread: empties the voices, the filters, the swell and the detune line. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    void designForRate();
    void designLowpasses();
    void processBlock (const float* x, float* y, int32_t n);

    std::array<OctaverVoice, kVoices> voices;
    FiltBiQuad dryLowpass;
    SwellGate swell;
    ModulatedDelayLine detuneLine { 10000 };
    float dryLevel = 0.5f;
    int32_t mode = 0;
    float q = 0.7f;
    float lowpassHz = 4000.0f;
    bool swelling = false;
    bool detuning = false;
    float baseDelay = 0.0f;
    double depthTarget = 0.0;
    double depth = 0.0;
    int32_t lfoPhase = 0;
    std::array<float, PitchVoice::kMaxBlock> source {};
    std::array<std::array<float, PitchVoice::kMaxBlock>, kVoices> voiced {};
};
} // namespace DSPLib
