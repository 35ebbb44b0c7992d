#pragma once

#include "GraphicEq.h"

#include "framework/FiltOnePole.h"

namespace DSPLib
{
/** "LIVE.EQ10": ten bands (low shelf at 30 Hz, peaks at 60 Hz … 8 kHz an octave apart, high shelf
    at 16 kHz), an output level of −12 … +12 dB, then a one-pole high-pass (2 … 500 Hz) and
    low-pass (5 … 30 kHz) whose defaults, 6.98 Hz and 29.75 kHz, are the only departure from flat
    at the default settings. */
class FxEQ10 : public GraphicEq
{
public:
    enum Parameter : int32_t
    {
        kFirstBand,
        kLevel = kFirstBand + 10,
        kHighpassCutoff,
        kLowpassCutoff,
        kNumParameters
    };

    static constexpr float kLevelSpanDb = 24.0f;

    static constexpr EqBand kBands[10] {
        { BandKind::lowShelf, 30.0f, 0.7f },
        { BandKind::peak, 60.0f, 0.7f },
        { BandKind::peak, 120.0f, 0.7f },
        { BandKind::peak, 250.0f, 0.7f },
        { BandKind::peak, 500.0f, 0.7f },
        { BandKind::peak, 1000.0f, 0.7f },
        { BandKind::peak, 2000.0f, 0.7f },
        { BandKind::peak, 4000.0f, 0.7f },
        { BandKind::peak, 8000.0f, 0.7f },
        { BandKind::highShelf, 16000.0f, 0.7f },
    };

    /** 498·x + 2 Hz. */
    static float highpassHz (float x) { return 498.0f * x + 2.0f; }
    /** 25000·x + 5000 Hz. */
    static float lowpassHz (float x) { return 25000.0f * x + 5000.0f; }

private:
    static std::wstring levelText (float x);
    static std::wstring highpassText (float x);
    static std::wstring lowpassText (float x);

    static constexpr ParameterSpec kBandRow = knob (0.5f, wordsText (bandGainText));

public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        kBandRow, kBandRow, kBandRow, kBandRow, kBandRow, kBandRow, kBandRow, kBandRow, kBandRow, kBandRow,
        knob (0.5f, wordsText (levelText)), // kLevel
        knob (0.01f, wordsText (highpassText)), // kHighpassCutoff
        knob (0.99f, wordsText (lowpassText)), // kLowpassCutoff
    };

    /** Control thread: designs every default at the process-wide rate. */
    FxEQ10();

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processAfterBands (float* out, uint32_t n) override;
    /** Audio thread. */
    void resetAfterBands() override;

private:
    FiltOnePole highpass;
    FiltOnePole lowpass;
};
} // namespace DSPLib
