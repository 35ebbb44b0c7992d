#pragma once

#include "TremoloKernel.h"

#include "framework/FxCommon.h"

namespace DSPLib
{
/** "Tremolo": rate 1.25 to 5 Hz, depth and mix; the gain swings between 1 - mix and
    1 - mix + mix × depth, two peaks per LFO period. One instance per channel. */
class FxTremolo : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kDepth,
        kMix,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.4f), // kRate: 2.75 Hz
        knob (0.6f), // kDepth
        knob (0.6f), // kMix
    };

    FxTremolo();

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    TremoloKernel kernel;
};
} // namespace DSPLib
