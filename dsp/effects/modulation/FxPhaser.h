#pragma once

#include "SweptAllpassFx.h"

namespace DSPLib
{
/** "Phaser": the four-stage sine sweep with its coefficients used as they are at every rate (so
    its notches sit lower at higher rates). Its stages survive reset and rate changes. Parameter 3
    is stored and changes nothing. Mono (one instance per channel). */
class FxPhaser : public SweptAllpassFx
{
public:
    enum Parameter : int32_t
    {
        kFeedback,
        kRate,
        kDepth,
        kUnused,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kFeedback: 0.61
        knob (0.3f), // kRate: 1.57 Hz
        knob (1.0f), // kDepth: span −0.35
        knob (0.5f), // kUnused
    };

    FxPhaser();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
