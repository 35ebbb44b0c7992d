#pragma once

#include "MicroVibeBase.h"

namespace DSPLib
{
/** "LIVE.MicroVibe": the micro vibe with an intensity knob that sets both a loudness swing of the
    input (a cosine a quarter period ahead of the sweep, from 1.6 − I up to 1.6) and the feedback
    (0.25 to 0.6), a sweep offset of −0.4 and the 44.1 kHz rescaling. Parameter 3 is stored and
    changes nothing. */
class FxVoodooMicroVibe : public MicroVibeBase
{
public:
    enum Parameter : int32_t
    {
        kSpeed,
        kIntensity,
        kDepth,
        kUnused,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.4f), // kSpeed: 0.9385 Hz
        knob (0.6f), // kIntensity: feedback 0.46
        knob (0.6f), // kDepth: span −0.25
        knob (0.5f), // kUnused
    };

    FxVoodooMicroVibe();

protected:
    /** Audio thread (or not processing). */
    void applyParameter (int32_t index, float value) override;
    float cascadeInput (float x, float fedBack, int32_t phase, float sampleRate) const override;

private:
    float intensity = 0.6f;
};
} // namespace DSPLib
