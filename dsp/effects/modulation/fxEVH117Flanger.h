#pragma once

#include "SweptDelayFx.h"

namespace DSPLib
{
/** "LIVE.EVH117": a manual centre of 4.1 to 8.1 ms that glides like the depth, swept by up to
    4 ms at 0.1 to 5 Hz, feedback up to 0.9, mix 0.6. Mono (one instance per channel). */
class fxEVH117Flanger : public SweptDelayFx
{
public:
    enum Parameter : int32_t
    {
        kManual,
        kDepth,
        kRate,
        kFeedback,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f), // kManual: 4.1 ms
        knob (0.6f), // kDepth: up to 4 ms
        knob (0.1f), // kRate: 0.59 Hz
        knob (0.5f), // kFeedback: 0.45
    };

    fxEVH117Flanger();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
