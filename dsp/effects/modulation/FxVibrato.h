#pragma once

#include "SweptDelayFx.h"

namespace DSPLib
{
/** "Vibrato01": the single-line chorus with a linear rate (0.08 to 10 Hz) that starts at 5 Hz, a
    swing of up to 2 ms and an effect level (0 passes the input unchanged). Mono (one instance per
    channel). */
class FxVibrato : public SweptDelayFx
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kDepth,
        kLevel,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.2f), // kRate: 2.064 Hz
        knob (0.7f), // kDepth
        knob (0.5f), // kLevel
    };

    FxVibrato();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    void redesign() override;
};
} // namespace DSPLib
