#pragma once

#include "effects/dynamics/MainsComb.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** "zunt.humReduction": removes 60 Hz mains hum with a feed-forward comb,
    y[n] = x[n] − g·x[n − D] with D = one 60 Hz period in whole samples. It nulls 0 Hz and every
    multiple of fs/D (60 Hz exactly at 44.1, 48, 88.2 and 96 kHz) and lifts the frequencies between
    the nulls by up to 6 dB. The history starts silent and restarts at every rate change and at
    reset. A non-finite input sample is heard twice, now and one period later, and is gone. One
    instance per channel. The comb is the hum reducer pedal's. */
class fxHumReduction : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kAmount,
        kUnused,
        kNumParameters
    };

    static constexpr float kHumHz = 60.0f;

    /** One row per parameter, in index order. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (1.0f), // kAmount: how much of one period earlier is taken away
        storedOnly (0.0f), // kUnused
    };

    fxHumReduction();
    /** May allocate: a new, silent history of half a second at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing): a silent history. */
    void reset() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    MainsComb comb;
};
} // namespace DSPLib
