#pragma once

#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "GraphicalEQ7": four complementary bands split by one-pole low-passes at 400 Hz, 1 kHz and
    2.5 kHz (below 400 Hz, 400 Hz … 1 kHz, 1 … 2.5 kHz, above 2.5 kHz), each weighted by its own
    gain and summed, then an output gain; every knob is −15 … +15 dB, 0 dB at 0.5. The bands add
    up to the input exactly, so at 0.5 the output is the input. One instance per channel. */
class fxGraphicalEQ7 : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kBand1,
        kBand2,
        kBand3,
        kBand4,
        kOutput,
        kNumParameters
    };

    static constexpr float kSplitHz[3] { 400.0f, 1000.0f, 2500.0f };

private:
    /** 30·x − 15 dB, shown without a unit. */
    static float gainDbLaw (float x) { return 30.0f * x - 15.0f; }
    static constexpr ParameterSpec kGainRow = knob (0.5f, numberText (L"%1.1f", gainDbLaw));

public:
    static constexpr ParameterSpec kParameters[kNumParameters] { kGainRow, kGainRow, kGainRow, kGainRow, kGainRow };

    /** Control thread: designs every default at the process-wide rate. */
    fxGraphicalEQ7();

    /** Not while processing: the splits designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** The low-passes run on chunks of this size. */
    static constexpr uint32_t kChunk = 256;

    std::array<FiltOnePole, 3> splits;
    std::array<float, kNumParameters> gains {};
    std::array<std::array<float, kChunk>, 3> lows {};
};
} // namespace DSPLib
