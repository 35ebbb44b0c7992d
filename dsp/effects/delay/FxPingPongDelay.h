#pragma once

#include "RecirculatingLine.h"
#include "SyncedDelay.h"

#include <array>

namespace DSPLib
{
/** "LIVE.PingPongDelay": one line per channel with crossed feedback, so the repeats alternate
    sides: a left input is heard after dL on the left, after dL + dR on the right, after 2dL + dR on
    the left again, each time scaled by the feedback. Left and right times are set apart (10 to
    400 ms, or note values). A tempo change alone leaves synced times until a time or the switch is
    set. With one channel the output is the mean of both lines plus the input. Stereo effect. */
class FxPingPongDelay : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kLeftTime,
        kRightTime,
        kFeedback,
        kMix,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.4f), // kLeftTime: 10 to 400 ms, or a note value
        knob (0.6f), // kRightTime: the same
        knob (0.6f), // kFeedback
        knob (0.6f), // kMix
        kSyncOnBelowHalfRow, // kSync
    };

    FxPingPongDelay();
    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    /** Any thread: 2, one instance takes both channels. */
    void getChannelMode (int32_t* mode) override;

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Any thread. */
    float targetFor (int32_t index, float value) override;

private:
    enum Side
    {
        kLeft,
        kRight
    };
    void processBody (const ProcessBlock& block);

    std::array<RecirculatingLine, 2> lines;
    float feedback = 0.6f;
    float mix = 0.6f;
};
} // namespace DSPLib
