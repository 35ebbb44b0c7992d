#pragma once

#include "framework/FxCommon.h"

namespace DSPLib
{
/** "LIVE.Volume": a volume knob on the default taper, followed smoothly (0.1 % of the remaining
    distance per sample) so that knob moves do not click. One instance per channel. */
class FxVolume : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kVolume,
        kNumParameters
    };

    /** One row per parameter, in index order: the defaults, range and text all come from here. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (1.0f), // kVolume: default taper; text value × 10
    };

    FxVolume();

    /** Not while processing. */
    void onSampleRateChanged() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    float targetGain = 0.99881f;
    float currentGain = 1.0f;
};
} // namespace DSPLib
