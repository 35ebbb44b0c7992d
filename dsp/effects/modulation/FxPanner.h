#pragma once

#include "ModulationLfo.h"

#include "framework/FxCommon.h"

namespace DSPLib
{
/** "LIVE.StereoPanner": the sum of the inputs panned between the two outputs by an LFO (cosine,
    triangle, square, two ramps), free (0.08 to 10 Hz) or one period per note value at the tempo.
    The output gains add up to 1; depth 0 puts half the sum in each output. In a one-channel block the sum is
    input 0 and only output 0 (its share) is written. */
class FxPanner : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kDepth,
        kShape,
        kSync,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f), // kRate: free law, or the note int(13 v) while synced
        knob (0.0f), // kDepth
        knob (0.0f), // kShape: steps of 0.001, cosine first
        knob (0.0f), // kSync: on at 0.5 or more
    };

    FxPanner();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void process (ProcessBlock& block) override;
    void getChannelMode (int32_t* mode) override { *mode = 2; }

    /** Any thread: the waveform a shape value selects. */
    static LfoShape shapeFor (float value);
    /** Any thread: the free rate in Hz. */
    static float freeRate (float value);

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    /** Audio thread: the share of the sum that goes to output 0 for this sample. */
    float nextShare (float sampleRate);

    float targetRate = 0.0f;
    float targetDepth = 0.0f;
    float rate = 0.0f;
    float depth = 0.0f;
    LfoShape shape = LfoShape::cosine;
    LfoCounter counter;
};
} // namespace DSPLib
