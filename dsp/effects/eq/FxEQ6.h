#pragma once

#include "GraphicEq.h"

namespace DSPLib
{
/** "LIVE.EQ6": six peaks from 100 Hz to 3.2 kHz an octave apart, then an output level of
    −15 … +15 dB. */
class FxEQ6 : public GraphicEq
{
public:
    enum Parameter : int32_t
    {
        kFirstBand,
        kLevel = kFirstBand + 6,
        kNumParameters
    };

    static constexpr EqBand kBands[6] {
        { BandKind::peak, 100.0f, 0.7f },  { BandKind::peak, 200.0f, 0.7f },  { BandKind::peak, 400.0f, 0.7f },
        { BandKind::peak, 800.0f, 0.7f },  { BandKind::peak, 1600.0f, 0.7f }, { BandKind::peak, 3200.0f, 0.7f },
    };

private:
    static constexpr ParameterSpec kBandRow = knob (0.5f, wordsText (bandGainText));

public:
    /** The level reads and scales like a band. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        kBandRow, kBandRow, kBandRow, kBandRow, kBandRow, kBandRow, kBandRow,
    };

    /** Control thread: designs every default at the process-wide rate. */
    FxEQ6();
};
} // namespace DSPLib
