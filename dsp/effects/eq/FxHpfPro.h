#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"

namespace DSPLib
{
/** "HPFPRObass": a second-order high-pass (Q 0.7) between 35 and 200 Hz, then a volume on the
    default taper, followed per sample, with a fixed make-up of 2 (0.592 at the default volume,
    1.998 at full). The volume fades in from silence when the effect is new. One instance per
    channel; reset clears the filter, the volume glide carries on. */
class FxHpfPro : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kCutoff,
        kVolume,
        kNumParameters
    };

    /** 165·x + 35 Hz. */
    static float cutoffHz (float x) { return 165.0f * x + 35.0f; }
    static constexpr float kMakeUp = 2.0f;

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f, numberText (L"%1.0f", cutoffHz, L"Hz")), // kCutoff
        knob (0.5f), // kVolume
    };

    /** Control thread: designs every default at the process-wide rate. */
    FxHpfPro();

    /** Not while processing: the high-pass designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    FiltBiQuad highpass;
    KnobTaper volume;
};
} // namespace DSPLib
