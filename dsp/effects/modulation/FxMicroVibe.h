#pragma once

#include "MicroVibeBase.h"

namespace DSPLib
{
/** "MiniVibe": the micro vibe with feedback and depth knobs, its coefficients used as they are at
    every rate. Its voicing EQ passes the signal unchanged until the first rate change designs it
    (the engine makes one when it creates a block). Parameter 3 is stored and changes nothing. */
class FxMicroVibe : public MicroVibeBase
{
public:
    enum Parameter : int32_t
    {
        kSpeed,
        kFeedback,
        kDepth,
        kUnused,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.3f), // kSpeed: 0.6724 Hz
        knob (0.6f), // kFeedback: 0.61
        knob (0.6f), // kDepth: span −0.25
        knob (0.5f), // kUnused
    };

    FxMicroVibe();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
