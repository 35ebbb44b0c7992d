#pragma once

#include "RecirculatingLine.h"
#include "SyncedDelay.h"

namespace DSPLib
{
/** "DelayMono": a clean mono delay whose free time is set inside one of four ranges (1 to 50 ms,
    50 to 200 ms, 200 to 500 ms, 500 ms to 1 s) picked by a range selector, or a note value. The
    echo and the dry signal are summed in the loop; there is no block stage. One instance per
    channel. */
class FxDelayMono : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kEchoLevel,
        kFeedback,
        kTime,
        kRange,
        kSync,
        kNumParameters
    };

    /** The range a selector value picks: 0 below 0.35, 1 below 0.45, 2 below 0.65, else 3 (the
        1 s range, which its text names from 0.61 on). */
    static int32_t rangeFor (float value);
    static std::wstring rangeText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kEchoLevel
        knob (0.6f), // kFeedback
        knob (0.6f), // kTime: within the range, or a note value
        knob (0.6f, wordsText (rangeText)), // kRange: see rangeFor
        kSyncOnBelowHalfRow, // kSync
    };

    FxDelayMono();
    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;
    /** Any thread. */
    float targetFor (int32_t index, float value) override;

private:
    RecirculatingLine echo;
    float feedback = 0.6f;
    float echoLevel = 0.6f;
};
} // namespace DSPLib
