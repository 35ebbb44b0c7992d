#pragma once

#include "SweptDelayFx.h"

namespace DSPLib
{
/** "LIVE.Flanger": a 4.1 ms centre swept by up to 4 ms at 0.1 to 5 Hz, feedback 0.6; both
    channels sweep together. Stereo. */
class FxFlangerStereo : public SweptDelayFx
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kMix,
        kDepth,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.1f), // kRate: 0.59 Hz
        knob (0.5f), // kMix
        knob (0.6f), // kDepth: up to 4 ms
    };

    FxFlangerStereo();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    void redesign() override;
};
} // namespace DSPLib
