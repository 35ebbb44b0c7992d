#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "zunt.peaveyeq": the designer amp's eight-band graphic EQ. Fixed peaks (Q 0.7) at 100, 200,
    400, 800, 1600, 2000, 4000 and 6400 Hz, each knob 0..1 for −15 .. +15 dB, then an output level
    over the same range; every knob at 0.5 passes the input unchanged. A band above 0.45 × the rate
    (6400 Hz at 8 kHz) is designed there. One instance per channel; reset (also the block's own
    answer to a non-finite output) clears the filter states. */
class zuntPeaveyEQ : public FxCommon
{
public:
    static constexpr int32_t kNumBands = 8;

    enum Parameter : int32_t
    {
        kFirstBand,
        kLevel = kFirstBand + kNumBands,
        kNumParameters
    };

    static constexpr std::array<float, kNumBands> kBandFrequenciesHz { 100.0f, 200.0f, 400.0f, 800.0f,
                                                                      1600.0f, 2000.0f, 4000.0f, 6400.0f };
    static constexpr float kBandQ = 0.7f;

private:
    /** "%1.1fdB" of x·30 − 15, computed in double. */
    static std::wstring knobDbText (float x);

public:
    /** Eight band gains and the level, all knobs at 0.5 (0 dB) that read in dB. */
    static constexpr auto kParameters = uniformTable<kNumParameters> (knob (0.5f, wordsText (knobDbText)));

    zuntPeaveyEQ();
    /** Re-applies every parameter: every band is designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    std::array<FiltBiQuad, kNumBands> bands;
    float level = 1.0f;
};
} // namespace DSPLib
