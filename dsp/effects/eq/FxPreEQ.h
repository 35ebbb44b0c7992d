#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "PreEQ": a three-band tone control, each band −15 … +15 dB: a low shelf at 100 Hz, a peak
    (Q 1) sweeping 500 … 8000 Hz and a high shelf at 4 kHz, both shelves at the cookbook slope
    S = 1. Flat at its defaults. One instance per channel. */
class FxPreEQ : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kLowGain,
        kMidGain,
        kMidFrequency,
        kHighGain,
        kNumParameters
    };

    /** 30·x − 15 dB. */
    static float gainDb (float x) { return 30.0f * x - 15.0f; }
    /** 7500·x + 500 Hz. */
    static float midHz (float x) { return 7500.0f * x + 500.0f; }

private:
    static constexpr ParameterSpec kGainRow = knob (0.5f, numberText (L"%1.1f", gainDb, L"dB"));

public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        kGainRow, // kLowGain
        kGainRow, // kMidGain
        knob (0.5f, numberText (L"%1.1f", midHz, L"Hz")), // kMidFrequency
        kGainRow, // kHighGain
    };

    /** Control thread: designs every default at the process-wide rate. */
    FxPreEQ();

    /** Not while processing: the three sections designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    void designMid();

    std::array<FiltBiQuad, 3> sections; // low shelf, mid peak, high shelf
    float midGainDb = 0.0f;
    float midFrequencyHz = 4250.0f;
};
} // namespace DSPLib
