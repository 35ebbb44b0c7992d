#pragma once

#include "framework/FxCommon.h"

namespace DSPLib
{
/** The pedal wah: a +26 dB cookbook peak whose centre (400..2000 Hz) and quality (2.2..1.24)
    glide 1 % of the way to the pedal's targets at every sample, so a new pedal sweeps from 400 Hz
    and quality 1.24 to where its pedal stands. The output is the filtered signal alone.
    The two models differ only in whether a write of the value already held re-applies it.
    Mono (channel mode 1). */
class PedalWah : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kPedal,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.3f),
    };

    /** Not while processing: clears the filter (nothing else depends on the rate). */
    void onSampleRateChanged() override;
    /** Audio thread: clears the filter; the glides stay where they are. */
    void reset() override;

    float getCentreHz() const { return centre; }
    float getQuality() const { return quality; }
    /** How many writes reached the mapping (a repeated value may not). */
    int32_t getAppliedWrites() const { return appliedWrites; }

protected:
    explicit PedalWah (bool reapplyRepeatedValue);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    const bool reappliesRepeatedValue;
    bool holdsValue = false;
    float heldPedal = 0.0f;
    int32_t appliedWrites = 0;
    float centre = 400.0f;
    float quality = 1.24f;
    float centreTarget = 400.0f;
    float qualityTarget = 1.24f;
    float z1 = 0.0f;
    float z2 = 0.0f;
};
} // namespace DSPLib
