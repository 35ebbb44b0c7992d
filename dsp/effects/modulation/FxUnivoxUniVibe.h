#pragma once

#include "ChorusEngine.h"
#include "ModulationLfo.h"
#include "PhaserAllpassStage.h"
#include "VibeVoicingEq.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "LIVE.UniVibe": four first-order allpass stages swept together by one LFO, with a level swing
    and feedback of the last output, then (in CHORUS mode) the chorus engine fully wet on the vibe
    signal, then the vibe voicing EQ. The sweep is tuned at 44100 Hz and rescaled to the effect's
    rate. Stereo (channel mode 2). */
class FxUnivoxUniVibe : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kSpeed,
        kMode,
        kIntensity,
        kNumParameters
    };

    static std::wstring modeText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.4f), // kSpeed: 1..10 Hz
        knob (0.0f, wordsText (modeText)), // kMode: above 0.5 the chorus engine runs
        knob (0.6f), // kIntensity: level swing; feedback 0.25..0.6
    };

    FxUnivoxUniVibe();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread: clears the allpass stages, the fed-back outputs, the EQ and the engine lines. */
    void reset() override;
    void process (ProcessBlock& block) override;
    void getChannelMode (int32_t* mode) override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    /** One channel's vibe: its LFO counter, fed-back output and four stages. */
    struct VibeChannel
    {
        LfoCounter lfo;
        float lastOutput = 0.0f;
        std::array<PhaserAllpassStage, 4> stages;
    };

    void runVibe (VibeChannel& channel, const float* in, float* out, int32_t n, float sampleRate) const;

    float lfoRate = 0.0f;
    float intensity = 0.0f;
    float feedback = 0.0f;
    float modeValue = 0.0f;
    std::array<VibeChannel, 2> channels;
    std::array<VibeVoicingEq, 2> voicing;
    ChorusEngine engine;
};
} // namespace DSPLib
