#pragma once

#include "ChorusTapLine.h"
#include "ModulationBlock.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "LIVE.ChorusStereoPro": two chorus lines (A on input 0, B on input 1) of one to four taps at 3,
    5, 10 and 30 ms, five LFO shapes, a polarity per line, a depth offset on line B, tempo sync, a
    cross-mix spread and a dry/wet mix. Stereo (channel mode 2). */
class FxChorusStereoPro : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kTaps,
        kShape,
        kPolarity,
        kDepthOffsetB,
        kRateA,
        kDepthA,
        kRateB,
        kDepthB,
        kSpread,
        kMix,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f), // kTaps: n × 0.001, 1..4 taps
        knob (0.0f), // kShape: n × 0.001, five shapes
        knob (0.0f), // kPolarity: n × 0.001, (A, B) = (+,+), (-,+), (+,-), (-,-)
        knob (0.0f), // kDepthOffsetB: up to 1 ms more swing on line B
        knob (0.2f), // kRateA: 0.08..9.99 Hz or a note value
        knob (0.7f), // kDepthA: up to 2 ms
        knob (0.2f), // kRateB
        knob (0.7f), // kDepthB
        knob (0.0f), // kSpread: 0 both lines in both outputs, 1 line A left and line B right
        knob (0.5f), // kMix: wet share
        knob (0.0f), // kSync: 0.5 and above syncs both rates to the tempo
    };

    FxChorusStereoPro();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread: clears both lines. */
    void reset() override;
    void process (ProcessBlock& block) override;
    void getChannelMode (int32_t* mode) override;

    const ChorusTapLine& getLine (int32_t line) const { return lines[size_t (line & 1)]; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    std::array<ChorusTapLine, 2> lines;
    float depthOffsetB = 0.0f;
    float spread = 0.5f;
    float mix = 0.5f;
    std::array<std::array<float, kModulationChunk>, 2> wet {};
};
} // namespace DSPLib
