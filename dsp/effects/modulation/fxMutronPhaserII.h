#pragma once

#include "SweptAllpassFx.h"

namespace DSPLib
{
/** "LIVE.MutronPhaserII": the four-stage sine sweep with feedback, depth and a linear rate.
    Mono (one instance per channel). */
class fxMutronPhaserII : public SweptAllpassFx
{
public:
    enum Parameter : int32_t
    {
        kFeedback,
        kDepth,
        kRate,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kFeedback: 0.61
        knob (0.6f), // kDepth: span −0.25
        knob (0.3f), // kRate: 1.57 Hz
    };

    fxMutronPhaserII();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
