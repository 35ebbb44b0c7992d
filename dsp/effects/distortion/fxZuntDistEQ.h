#pragma once

#include "effects/designer/BiQuadBankStage.h"
#include "DistEqTexts.h"

namespace DSPLib
{
/** "ZD.EQ": the distortion designer's eight-band graphic EQ: a 50 Hz low shelf, peaks at 120 Hz to
    4 kHz and an 8 kHz high shelf (slope or Q 0.7), each ±18 dB; then a ±18 dB level and the
    dry/wet mix. Flat at the defaults. */
class fxZuntDistEQ : public BiQuadBankStage
{
public:
    static constexpr int32_t kNumBands = 8;

    enum Parameter : int32_t
    {
        kFirstBand,
        kLevel = kFirstBand + kNumBands,
        kMix,
        kNumParameters
    };

    static constexpr float kBandHz[kNumBands] { 50.0f, 120.0f, 250.0f, 500.0f, 1000.0f, 2000.0f, 4000.0f, 8000.0f };

private:
    static constexpr ParameterSpec kGainRow = knob (0.5f, wordsText (DistEqTexts::gain18Text));

public:
    static constexpr ParameterSpec kParameters[kNumParameters] {
        kGainRow, kGainRow, kGainRow, kGainRow, kGainRow, kGainRow, kGainRow, kGainRow,
        DistEqTexts::kLevelRow, DistEqTexts::kMixRow,
    };

    fxZuntDistEQ();

protected:
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
