#pragma once

#include "DelayGlide.h"
#include "DelayLine.h"
#include "SyncedDelay.h"

#include "framework/ControlGrid.h"
#include "framework/FiltBiQuad.h"
#include "framework/FloatBuffer.h"

namespace DSPLib
{
/** "DelayEchoFilt": a mono delay (0.1 to 1 s, or a note value) whose dry-plus-echo signal passes a
    band-pass (Q 2) that sweeps slowly between 500 Hz and an adjustable top (700 to 6500 Hz) along a
    half sine; the dry signal is added once more after the filter. The sweep takes one step every
    512 samples, counted across blocks, through a window of rate / 100 steps (5.1 s per sweep at
    44.1 kHz). Reads are at whole samples. A rate change returns every parameter to its default
    and keeps the sweep position inside the new window. One instance per channel. */
class FxDelayEchoFilt : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kTime,
        kFeedback,
        kMix,
        kSweepTop,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kTime: 0.1 to 1 s, or a note value
        knob (0.6f), // kFeedback
        knob (0.6f), // kMix
        knob (0.5f), // kSweepTop: 700 to 6500 Hz
        kSyncOnBelowHalfRow, // kSync
    };

    FxDelayEchoFilt();
    /** Not while processing: clears the memory and rebuilds the window; the stored values are applied
        again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

    /** The sweep's window length at a rate: one step per 10 ms of rate. */
    static int32_t windowLengthFor (float sampleRate);

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;
    /** Any thread. */
    float targetFor (int32_t index, float value) override;

private:
    /** Once per step: the next centre frequency. */
    void advanceSweep();

    DelayLine line;
    DelayGlide glide;
    FiltBiQuad bandpass;
    FloatBuffer window;
    ControlGrid clock { ControlGrid::kVoicingStep };
    float last = 0.0f;
    float feedback = 0.6f;
    float mix = 0.6f;
    float sweepTop = 3600.0f;
    int32_t windowLength = 441;
    int32_t sweepIndex = 0;
};
} // namespace DSPLib
