#pragma once

#include "ShelfTonePedal.h"

namespace DSPLib
{
/** "LIVE.VoodooBlues": drive, tone and level; the tone is a low shelf at 800 Hz from −9 to +3 dB,
    after a 520 Hz high-pass, the curve and a 723 Hz low-pass. */
class fxRMVoodooBlues : public ShelfTonePedal
{
public:
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (1.0f) };

    fxRMVoodooBlues();
};
} // namespace DSPLib
