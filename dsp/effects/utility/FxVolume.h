#pragma once

#include "framework/FxCommon.h"

namespace DSPLib
{
/** "LIVE.Volume": a volume knob on the default taper, followed smoothly (0.1 % of the remaining
    distance per sample) so that knob moves do not click. One instance per channel. */
class FxVolume : public FxCommon
{
public:
    FxVolume();

    int32_t getNumParameters() override { return 1; }
    void onSampleRateChanged() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    float targetGain = 0.99881f;
    float currentGain = 1.0f;
};
} // namespace DSPLib
