#pragma once

#include "ReverbKit.h"

#include "framework/EarlyReflectionLine.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"
#include "framework/revmodel.h"

#include <array>

namespace DSPLib
{
/** "SpringReverb": a spring colour on the tap-line reverb. The input is pushed through a broad
    presence peak, the early-reflection line recirculates more, the core runs almost undamped and
    loud, and the tail is darkened by a low shelf, a steep high shelf and a one-pole tone filter.
    Each channel adds its early reflections after its low shelf and its own dry signal (taken
    before the peak) at the end, in mono and stereo alike. One stereo instance. */
class fxFreeverbSpring : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kDecay,
        kMix,
        kTone,
        kSpare,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.4f), // kDecay
        knob (0.4f), // kMix: half the knob is the wet gain
        knob (0.6f), // kTone: quartic map, 500 .. 5993.5 Hz
        storedOnly (0.0f), // kSpare
    };

    /** The tone knob's one-pole corner in Hz (before the Nyquist limit). */
    static float toneFrequency (float knob);

    fxFreeverbSpring();

    /** Audio thread (or not processing): every state. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Sizes the core, designs the fixed voicing for the rate and applies every stored value again. */
    void onSampleRateChanged() override;
    void getChannelMode (int32_t* mode) override { *mode = 2; }

protected:
    void applyParameter (int32_t index, float value) override;

private:
    static constexpr int32_t kMaxChannels = 2;

    struct Channel
    {
        FiltBiQuad inputPeak;
        FiltBiQuad lowShelf;
        FiltBiQuad highShelf;
        FiltOnePole tone;
        std::array<float, reverbkit::kChunkSize> dry {};
        std::array<float, reverbkit::kChunkSize> peaked {};
    };

    void processChunk (const ProcessBlock& block, int32_t offset, int32_t n);

    std::array<Channel, kMaxChannels> channels;
    EarlyReflectionLine tapLine;
    revmodel core;
    std::array<float, reverbkit::kChunkSize> early {};
    float mixGain = 0.0f;
};
} // namespace DSPLib
