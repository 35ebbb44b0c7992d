#pragma once

#include "ChorusTapLine.h"
#include "ModulationBlock.h"
#include "framework/AudioNonLinearCurve.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "LIVE.ChorusPro": one set of chorus settings for both channels (one to four taps at 2.1, 5, 10
    and 30 ms, five shapes, polarity, tempo sync). The signal feeding each line is driven into a
    tube curve behind a 20 Hz high-pass; the wet signal is added to the full dry signal. Channel 1
    follows the rate and swing channel 0 reached at the end of the block. Stereo (channel mode 2). */
class FxChorusPro : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kTaps,
        kPolarity,
        kShape,
        kDrive,
        kRate,
        kDepth,
        kMix,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f), // kTaps: n × 0.001, 1..4 taps
        knob (0.0f), // kPolarity: below 0.5 +1, else -1
        knob (0.0f), // kShape: n × 0.001, five shapes
        knob (0.0f), // kDrive: -6..+12 dB into the tube curve
        knob (0.2f), // kRate: 0.08..9.99 Hz or a note value
        knob (0.7f), // kDepth: up to 2 ms
        knob (0.5f), // kMix: wet gain over the full dry signal
        knob (0.0f), // kSync: 0.5 and above syncs the rate to the tempo
    };

    FxChorusPro();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread: clears both lines and high-passes. */
    void reset() override;
    void process (ProcessBlock& block) override;
    void getChannelMode (int32_t* mode) override;

    const ChorusTapLine& getLine (int32_t line) const { return channels[size_t (line & 1)].line; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    /** One channel's line and its own high-pass (no state shared between the channels). */
    struct Channel
    {
        ChorusTapLine line;
        FiltOnePole highpass;
    };

    /** in × drive through the channel's high-pass and the curve, into drive. */
    void driveInto (Channel& channel, const float* in, int32_t n);

    std::array<Channel, 2> channels;
    AudioNonLinearCurve curve;
    float driveGain = 0.5f;
    float mix = 0.5f;
    std::array<float, kModulationChunk> drive {};
    std::array<float, kModulationChunk> wet {};
};
} // namespace DSPLib
