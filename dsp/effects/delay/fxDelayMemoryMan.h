#pragma once

#include "RecirculatingLine.h"
#include "SyncedDelay.h"
#include "VintageEq.h"

namespace DSPLib
{
/** "LIVE.MemoryMan": an analog-voiced mono delay with chorus-like modulation: a cosine moves the
    read position by up to ±2 ms around the delay, its rate (0.1 to 9.99 Hz) and depth gliding to
    their settings, an input gain of ±15 dB drives the line, and the vintage voicing colours the
    echoes before the dry signal is added. A depth larger than the time never takes the read below
    one sample. One instance per channel. */
class fxDelayMemoryMan : public SyncedDelay
{
public:
    enum Parameter : int32_t
    {
        kEchoLevel,
        kInputGain,
        kFeedback,
        kRate,
        kDepth,
        kTime,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kEchoLevel
        knob (0.5f), // kInputGain: −15 to +15 dB into the line
        knob (0.6f), // kFeedback
        knob (0.25f), // kRate: 9.9 × taper + 0.1 Hz
        knob (0.5f), // kDepth: up to 2 ms
        knob (0.6f), // kTime: 1 ms to 1 s, or a note value
        kSyncOnBelowHalfRow, // kSync
    };

    fxDelayMemoryMan();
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
    /** The widest swing of the modulation, in samples at this rate. */
    float widestDepth() const { return 0.002f * getSampleRate(); }

    RecirculatingLine echo;
    VintageEq voicing;
    float inputGain = 1.0f;
    float echoLevel = 0.6f;
    float feedback = 0.6f;
    float targetRate = 0.1f;
    float targetDepth = 0.0f;
    float smoothedRate = 0.0f;
    float smoothedDepth = 0.0f;
    int32_t phaseCounter = 0;
};
} // namespace DSPLib
