#pragma once

#include "ShelfTonePedal.h"

namespace DSPLib
{
/** "LIVE.Voodoo1": drive, tone and level; the tone is a high shelf at 1500 Hz from −12 to +6 dB,
    after a 100 Hz high-pass, the curve and a 2500 Hz low-pass. The
    tone starts at 0 and its shelf is designed from it like any other value, and again at every
    rate. */
class fxRMVoodoo1 : public ShelfTonePedal
{
public:
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.0f), knob (0.5f) };

    fxRMVoodoo1();
};
} // namespace DSPLib
