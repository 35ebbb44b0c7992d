#pragma once

#include "BackwardRead.h"
#include "DelayGlide.h"
#include "DelayLine.h"
#include "SyncedDelay.h"

#include "framework/FiltOnePole.h"

namespace DSPLib
{
/** The reverse delays: a read position runs backwards through the memory while the write position
    runs forwards (BackwardRead): each segment plays the d / 2 samples recorded before it started,
    newest first, and the next starts crossfaded (linearly) over the 3 ms power-fade ramp. Feedback records the reversed signal again;
    a one-pole tone low-pass (500 to 6500 Hz) shapes the sum of dry and echoes, and the dry signal
    is added once more. The twins differ in what a rate change does to the user's values. */
class ReverseDelayBase : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kMix,
        kFeedback,
        kTone,
        kTime,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kMix: the echo level
        knob (0.6f), // kFeedback
        knob (0.5f), // kTone: 500 to 6500 Hz
        knob (0.6f), // kTime: 0.1 to 1 s, or a note value
        kSyncOnBelowHalfRow, // kSync
    };

    /** Not while processing: clears the memory and restarts both positions; the stored values stay
        and are applied again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread: the memory and the filter; the positions keep going. */
    void reset() override;

protected:
    ReverseDelayBase();

    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;
    /** Any thread. */
    float targetFor (int32_t index, float value) override;

private:
    DelayLine line;
    DelayGlide glide;
    FiltOnePole tone;
    float last = 0.0f;
    float feedback = 0.6f;
    float mix = 0.6f;
    BackwardRead backward;
};
} // namespace DSPLib
