#pragma once

#include "ChorusEngine.h"
#include "framework/FxCommon.h"

namespace DSPLib
{
/** "LIVE.SmallClone": a two-knob chorus pedal. The chorus engine at fixed settings (line 0 taps at
    22 and 24 ms, line 1 at 12 and 14 ms and a tenth of the rate, width 0.4, pans 0.6 / 0.4, mix
    0.9), then a gain of 2: a silent line still passes the input at 0.2. Stereo (channel mode 2).
    Every setParameter call writes a trace line through the trace sink. */
class FxSmallCloneChorus : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kRate,
        kDepth,
        kNumParameters
    };

    static std::wstring depthText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.2f), // kRate: type-1 taper, 0.1..4.87 Hz
        knob (0.7f, wordsText (depthText)), // kDepth: above 0.5 High (2 ms), else Low (0.8 ms)
    };

    /** The trace line of every setParameter call (its text is what existing logs carry). */
    static constexpr const char* kTrace = "FxChorusCloner::setParameter, idx:%d, value:%f\n";

    FxSmallCloneChorus();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread: clears both lines. */
    void reset() override;
    void process (ProcessBlock& block) override;
    void getChannelMode (int32_t* mode) override;

    const ChorusEngine& getEngine() const { return engine; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;

private:
    void designTaps();

    ChorusEngine engine;
};
} // namespace DSPLib
