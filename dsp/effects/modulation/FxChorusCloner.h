#pragma once

#include "SweptDelayFx.h"

#include <string>

namespace DSPLib
{
/** "Cloner": the single-line chorus at a fixed effect level of 0.6, a tapered rate of 1 to 10 Hz
    and a High (2 ms) or Low (0.8 ms) swing; channel 1 gets the family's mirrored pass on a line of
    its own. Every setter call that changes a value is traced. Stereo. */
class FxChorusCloner : public SweptDelayFx
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kDepth,
        kNumParameters
    };

    static std::wstring depthText (float v);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.2f), // kRate: 1.804 Hz
        knob (0.7f, wordsText (depthText)),
    };

    FxChorusCloner();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    void redesign() override;
};
} // namespace DSPLib
