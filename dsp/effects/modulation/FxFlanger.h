#pragma once

#include "SweptDelayFx.h"

namespace DSPLib
{
/** "Flanger": a 2.1 ms centre swept by up to 2 ms, feedback 0.6; channel 1 sweeps mirrored, so
    the first sample of a period delays channel 0 by centre + depth and channel 1 by centre −
    depth. The mix starts at 0.5 and glides. Stereo. */
class FxFlanger : public SweptDelayFx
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
        knob (0.1f), // kRate: 1.072 Hz
        knob (0.6f), // kMix
        knob (0.6f), // kDepth: up to 2 ms
    };

    FxFlanger();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    void redesign() override;
};
} // namespace DSPLib
