#pragma once

#include "GraphicEq.h"

namespace DSPLib
{
/** "LIVE.EQ4": a low shelf at 150 Hz, peaks at 400 Hz and 1.5 kHz and a high shelf at 3 kHz;
    no level. */
class FxEQ4 : public GraphicEq
{
public:
    enum Parameter : int32_t
    {
        kFirstBand,
        kNumParameters = kFirstBand + 4
    };

    static constexpr EqBand kBands[4] {
        { BandKind::lowShelf, 150.0f, 0.7f },
        { BandKind::peak, 400.0f, 0.7f },
        { BandKind::peak, 1500.0f, 0.7f },
        { BandKind::highShelf, 3000.0f, 0.7f },
    };

private:
    static constexpr ParameterSpec kBandRow = knob (0.5f, wordsText (bandGainText));

public:
    static constexpr ParameterSpec kParameters[kNumParameters] { kBandRow, kBandRow, kBandRow, kBandRow };

    /** Control thread: designs every default at the process-wide rate. */
    FxEQ4();
};
} // namespace DSPLib
