#pragma once

#include "MainsComb.h"
#include "framework/FxCommon.h"

#include <string>

namespace DSPLib
{
/** "LIVE.HumReduct": the hum comb with a 50/60 Hz switch and a depth knob (0 to 0.6 of the signal
    one period earlier is taken away). One instance per channel. */
class fxHumReduct : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kMains,
        kDepth,
        kNumParameters
    };
    static float mainsHzFor (float x) { return x < 0.5f ? 50.0f : 60.0f; }
    static std::wstring mainsText (float x) { return x < 0.5f ? L"50Hz" : L"60Hz"; }
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (1.0f, wordsText (mainsText)), // kMains
        knob (1.0f), // kDepth
    };

    fxHumReduct();

    /** Not while processing (allocates the history). */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override { comb.clear(); }

    /** Audio thread (tests). */
    const MainsComb& getComb() const { return comb; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    MainsComb comb;
};
} // namespace DSPLib
