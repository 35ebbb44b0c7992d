#pragma once

#include "SweptDelayFx.h"

namespace DSPLib
{
/** "LIVE.FlangerPro": a manual centre of 0.1 to 4.1 ms swept by depth × centre (at most 4 ms), so
    the delay never goes below zero; free feedback, and a polarity switch that subtracts the
    delayed signal ("Odd"). Mix 0.7. Both channels sweep together. Stereo. */
class FxFlangerPro : public SweptDelayFx
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kDepth,
        kManual,
        kFeedback,
        kPolarity,
        kNumParameters
    };

    static std::wstring polarityText (float v);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.4f), // kRate: 2.935 Hz
        knob (0.6f), // kDepth
        knob (0.5f), // kManual: 2.1 ms
        knob (0.6f), // kFeedback
        knob (0.0f, wordsText (polarityText)),
    };

    FxFlangerPro();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
