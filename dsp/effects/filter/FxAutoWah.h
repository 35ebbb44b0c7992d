#pragma once

#include "effects/modulation/ModulationLfo.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "AutoWah01": a band-pass of quality 2 swept between a bottom and a top frequency by a raised
    cosine LFO, mixed with the dry signal; the filtered part enters at +6 dB. The rate and the top
    glide to their targets, so a new pedal starts fast and wide (10 Hz, 6500 Hz) and settles.
    A write of the value a parameter holds changes nothing. Mono (channel mode 1). */
class FxAutoWah : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kTop,
        kBottom,
        kMix,
        kMixAlternate, ///< the same wet share; the later write wins
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.4f), // 0.08..9.988 Hz on the default taper
        knob (0.6f), // from the bottom up to 1600 Hz
        knob (0.4f), // 200..500 Hz
        knob (0.4f),
        knob (0.0f), // held, but a new pedal keeps the share of kMix
    };

    FxAutoWah();

    /** Audio thread: clears the filter. */
    void reset() override;

    float getLfoRate() const { return rate; }
    float getLfoRateTarget() const { return rateTarget; }
    float getBottomHz() const { return bottom; }
    float getTopHz() const { return top; }
    float getTopTargetHz() const { return topTarget; }
    float getWetShare() const { return wetShare; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    void deriveTopTarget();

    /** The values last applied, for the repeated-value test. */
    std::array<float, kNumParameters> held {};
    float wetShare = 0.4f;
    float bottom = 50.0f;
    float rate = 10.0f;
    float top = 6500.0f;
    float rateTarget = 10.0f;
    float topTarget = 6500.0f;
    LfoCounter lfo;
    float z1 = 0.0f;
    float z2 = 0.0f;
};
} // namespace DSPLib
