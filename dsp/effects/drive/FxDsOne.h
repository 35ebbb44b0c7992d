#pragma once

#include "EmphasisDrivePedal.h"

namespace DSPLib
{
/** "LIVE.DsOne": level, tone and drive; 6 dB of lows taken out before the clipper (350 Hz
    high-pass, low shelf at 250 Hz) and given back after it, then the three-band tone sweep. */
class FxDsOne : public EmphasisDrivePedal
{
public:
    enum Parameter : int32_t
    {
        kLevel,
        kTone,
        kDrive,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f), knob (0.5f), knob (0.6f) };

    FxDsOne();

protected:
    void designForRate (float sampleRate) override;
    void afterChain (float* y, uint32_t n) override { postShelf.process (y, n); }
    void resetOwnFilters() override;

private:
    KnobFilter postShelf;
};
} // namespace DSPLib
