#pragma once

#include "SweptAllpassFx.h"

namespace DSPLib
{
/** "LIVE.OrangePhaser": the four-stage sine sweep with a fixed feedback of 0.6, a tapered depth
    and a linear rate (0.1 to 5 Hz). Stereo, the channels sweep in step. */
class FxOrangePhaser : public SweptAllpassFx
{
public:
    enum Parameter : int32_t
    {
        kDepth,
        kRate,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), // kDepth: span −0.1 to −0.35 through the type-4 taper
        knob (0.3f), // kRate: 1.57 Hz at the default
    };

    FxOrangePhaser();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
