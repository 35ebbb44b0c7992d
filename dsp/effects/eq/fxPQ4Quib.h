#pragma once

#include "FourBandEq.h"

namespace DSPLib
{
/** "PQ4Quib": bass shelf at 135 Hz and treble shelf at 6.5 kHz, peaks at 100 … 1600 Hz and
    500 … 8000 Hz, every band and the level −18 … +18 dB; each peak's frequency follows its gain. */
class fxPQ4Quib : public FourBandEq
{
public:
    enum Parameter : int32_t
    {
        kBassGain,
        kMid1Gain,
        kMid1Frequency,
        kMid2Gain,
        kMid2Frequency,
        kTrebleGain,
        kLevel,
        kNumParameters
    };

    static float bandDb (float x) { return 36.0f * x - 18.0f; }
    static float mid1Hz (float x) { return 1500.0f * x + 100.0f; }
    static float mid2Hz (float x) { return 7500.0f * x + 500.0f; }

    static constexpr FourBandLayout kLayout {
        bandDb, bandDb, mid1Hz, mid2Hz, 135.0f, 6500.0f,
        { FourBandRole::bassGain, FourBandRole::mid1Gain, FourBandRole::mid1Frequency, FourBandRole::mid2Gain,
          FourBandRole::mid2Frequency, FourBandRole::trebleGain, FourBandRole::level },
    };

private:
    static constexpr ParameterSpec kGainRow = knob (0.5f, numberText (L"%1.1f", bandDb, L"dB"));

public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        kGainRow, // kBassGain
        kGainRow, // kMid1Gain
        knob (0.5f, numberText (L"%1.0f", mid1Hz, L"Hz")), // kMid1Frequency
        kGainRow, // kMid2Gain
        knob (0.5f, numberText (L"%1.0f", mid2Hz, L"Hz")), // kMid2Frequency
        kGainRow, // kTrebleGain
        kGainRow, // kLevel
    };

    /** Control thread: designs every default at the process-wide rate. */
    fxPQ4Quib();
};
} // namespace DSPLib
