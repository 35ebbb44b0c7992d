#pragma once

#include "FourBandEq.h"

namespace DSPLib
{
/** "AcousticEQ": bass shelf at 90 Hz and treble shelf at 3 kHz, peaks at 100 … 500 Hz and
    500 … 2500 Hz, every band −12 … +12 dB, level −18 … +18 dB. Traces each setParameter call. */
class fxAcousticEQ : public FourBandEq
{
public:
    enum Parameter : int32_t
    {
        kBassGain,
        kMid1Gain,
        kMid2Gain,
        kTrebleGain,
        kLevel,
        kMid1Frequency,
        kMid2Frequency,
        kNumParameters
    };

    static float bandDb (float x) { return 24.0f * x - 12.0f; }
    static float levelDb (float x) { return 36.0f * x - 18.0f; }
    static float mid1Hz (float x) { return 400.0f * x + 100.0f; }
    static float mid2Hz (float x) { return 2000.0f * x + 500.0f; }

    static constexpr FourBandLayout kLayout {
        bandDb, levelDb, mid1Hz, mid2Hz, 90.0f, 3000.0f,
        { FourBandRole::bassGain, FourBandRole::mid1Gain, FourBandRole::mid2Gain, FourBandRole::trebleGain,
          FourBandRole::level, FourBandRole::mid1Frequency, FourBandRole::mid2Frequency },
    };

private:
    static constexpr ParameterSpec kGainRow = knob (0.5f, numberText (L"%1.1f", bandDb, L"dB"));

public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        kGainRow, kGainRow, kGainRow, kGainRow,
        knob (0.5f, numberText (L"%1.1f", levelDb, L"dB")), // kLevel
        knob (0.5f, numberText (L"%1.0f", mid1Hz, L"Hz")), // kMid1Frequency
        knob (0.5f, numberText (L"%1.0f", mid2Hz, L"Hz")), // kMid2Frequency
    };

    /** Control thread: designs every default at the process-wide rate. */
    fxAcousticEQ();
};
} // namespace DSPLib
