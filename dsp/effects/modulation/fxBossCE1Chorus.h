#pragma once

#include "ChorusEngine.h"
#include "ModulationBlock.h"
#include "ModulationLfo.h"
#include "VibeVoicingEq.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "LIVE.CE1": a chorus pedal with two modes. Chorus runs the chorus engine fully wet (line 0 with
    taps at 22 and 24 ms, line 1 at a tenth of its rate with taps at 12.5 and 14.5 ms, panned 0.75 /
    0.25 with width 0.4) and adds it to the dry signal; Vibrator pulses the level with a squared
    cosine at twice its rate. The effect signal passes the vibe voicing EQ. Stereo (channel mode 2). */
class fxBossCE1Chorus : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kOutputLevel,
        kEffectLevel,
        kDepth,
        kRate,
        kMode,
        kNumParameters
    };

    static std::wstring modeText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kOutputLevel: linear gain on the whole output
        knob (0.8f), // kEffectLevel: weight of the effect signal
        knob (0.7f), // kDepth: up to 2 ms of swing (Chorus) or the pulse depth (Vibrator)
        knob (0.5f), // kRate: default taper; Chorus 0.08..6 Hz, Vibrator 4..10 Hz
        knob (1.0f, wordsText (modeText)), // kMode: above 0.5 Chorus
    };

    fxBossCE1Chorus();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread: clears the delay lines, the EQ states and the vibrator's phase. */
    void reset() override;
    void process (ProcessBlock& block) override;
    void getChannelMode (int32_t* mode) override;

    /** For tests: the engine and the vibrator's targets. */
    const ChorusEngine& getEngine() const { return engine; }
    float getVibratorRateTarget() const { return vibratorRateTarget; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    bool choruses() const { return modeValue > 0.5f; }
    void runVibrator (const float* const* in, int32_t n, int32_t channels, float sampleRate);

    float outputLevel = 0.0f;
    float effectLevel = 0.0f;
    float modeValue = 0.0f;
    float vibratorRate = 0.08f;
    float vibratorDepth = 0.0f;
    float vibratorRateTarget = 0.08f;
    float vibratorDepthTarget = 0.0f;
    LfoCounter vibratorLfo;
    std::array<VibeVoicingEq, 2> voicing;
    ChorusEngine engine;
    std::array<std::array<float, kModulationChunk>, 2> effect {};
};
} // namespace DSPLib
