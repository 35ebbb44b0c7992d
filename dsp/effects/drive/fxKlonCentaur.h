#pragma once

#include "EmphasisDrivePedal.h"

namespace DSPLib
{
/** "LIVE.KlonCentaur": gain, treble and output; 8 dB of lows below 1 kHz taken out before the
    clipper (150 Hz high-pass, low shelf), a 20 Hz DC blocker after it, and a treble knob setting a
    high shelf at 1 kHz from −8 to +8 dB. */
class fxKlonCentaur : public EmphasisDrivePedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kTreble,
        kOutput,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.6f), knob (0.6f) };

    fxKlonCentaur();

protected:
    void applyOwnParameter (int32_t index, float value) override;
    void afterChain (float* y, uint32_t n) override { trebleShelf.process (y, n); }
    void resetOwnFilters() override;

private:
    KnobFilter trebleShelf;
};
} // namespace DSPLib
