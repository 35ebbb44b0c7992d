#pragma once

#include "DopplerRotor.h"

#include "framework/FxCommon.h"

namespace DSPLib
{
/** "Leslie01": the rotating speaker: the average of the rotor's two taps mixed with the dry input;
    speed 0.08 to 10 Hz, taking effect on the next sample. Two further values are only stored. Mono
    (one instance per channel). */
class FxLeslie : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kSpeed,
        kMix,
        kStoredA,
        kStoredB,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.25f), // kSpeed: 2.56 Hz
        knob (0.2f),  // kMix
        storedOnly (0.6f),
        storedOnly (0.8f),
    };

    FxLeslie();

    /** Not while processing: silence, the line restarts. */
    void onSampleRateChanged() override;
    /** Audio thread (the end of a fade-out): the line falls silent; the rotor keeps turning. */
    void reset() override { rotor.clearSamples(); }

    static float rotorRate (float value) { return float (9.92 * double (value) + 0.08); }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    float rate = 2.56f;
    float mix = 0.2f;
    DopplerRotor rotor;
};
} // namespace DSPLib
