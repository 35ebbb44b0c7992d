#pragma once

#include "RecirculatingLine.h"
#include "SyncedDelay.h"

#include "framework/FiltBiQuad.h"

namespace DSPLib
{
/** "LIVE.Delay": a clean mono delay of 1 to 1000 ms (or a note value) with a high shelf at 1500 Hz
    on the echoes (−18 dB at tone 0, flat at 1). The echoes glide in from no delay after
    construction and after every rate change. One instance per channel. */
class FxDelayBasic : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kTime,
        kFeedback,
        kEchoLevel,
        kTone,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kTime: 1 ms to 1 s, or a note value
        knob (0.6f), // kFeedback
        knob (0.6f), // kEchoLevel
        knob (0.0f), // kTone
        kSyncOnBelowHalfRow, // kSync
    };

    FxDelayBasic();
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
    /** More decimals for short times. */
    std::wstring timeText (int32_t index, float value) override;

private:
    RecirculatingLine echo;
    FiltBiQuad tone;
    float feedback = 0.6f;
    float echoLevel = 0.6f;
};
} // namespace DSPLib
