#pragma once

#include "effects/designer/BiQuadBankStage.h"
#include "effects/designer/ParametricBandLayout.h"

namespace DSPLib
{
/** "ZD.GEQ": the distortion designer's eight-band parametric EQ. Band 1 is a high-pass, bands 2
    to 7 peaks, band 8 a low-pass; each takes its gain (dB), frequency (Hz) and Q as plain values
    and runs only while its switch holds exactly 1. Then the dry/wet mix and a ±6 dB level, whose
    text shows the gain applied. Gains are held to ±30 dB; frequencies and Q are stored as written
    and designed within 10 Hz .. 0.49 × the rate and Q 0.1 .. 40. */
class fxZuntDistGEQ : public BiQuadBankStage, public ParametricBandLayout
{
private:
    /** Any finite value is kept; only exactly 1 switches the band on. */
    static constexpr ParameterSpec kSwitchRow = storedOnly (0.0f);

public:
    /** Per band: gain (dB), frequency (Hz), Q, switch. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (1.0f, numberText (L"%1.1f%%", percentLaw)), knob (0.5f, wordsText (levelText)),
        kGainRow, storedOnly (50.0f), storedOnly (0.7f), kSwitchRow,
        kGainRow, storedOnly (100.0f), storedOnly (1.0f), kSwitchRow,
        kGainRow, storedOnly (200.0f), storedOnly (1.0f), kSwitchRow,
        kGainRow, storedOnly (400.0f), storedOnly (1.0f), kSwitchRow,
        kGainRow, storedOnly (1000.0f), storedOnly (1.0f), kSwitchRow,
        kGainRow, storedOnly (2000.0f), storedOnly (1.0f), kSwitchRow,
        kGainRow, storedOnly (5000.0f), storedOnly (1.0f), kSwitchRow,
        kGainRow, storedOnly (10000.0f), storedOnly (0.7f), kSwitchRow,
    };

    fxZuntDistGEQ();

protected:
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
