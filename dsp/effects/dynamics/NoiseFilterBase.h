#pragma once

#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** The cutoff of one hiss filter: topHz at knob 0 down to topHz - spanHz at knob 1. */
struct NoiseFilterRange
{
    float spanHz;
    float bottomHz;
};

/** A hiss filter: one one-pole low-pass whose cutoff falls as the knob turns up. One instance per
    channel. */
class NoiseFilterBase : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kAmount,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kAmount
    };

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override { lowpass.reset(); }

    /** Audio thread (tests): the cutoff the knob set, in Hz. */
    float getCutoff() const { return cutoff; }
    float getPole() const { return -lowpass.getB1(); }

protected:
    explicit NoiseFilterBase (const NoiseFilterRange& range);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    const NoiseFilterRange& range;
    FiltOnePole lowpass;
    float cutoff = 0.0f;
};
} // namespace DSPLib
