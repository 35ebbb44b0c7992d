#pragma once

#include "effects/designer/BiQuadBankStage.h"
#include "DistEqTexts.h"

namespace DSPLib
{
/** "ZD.Filter": the distortion designer's four-band semi-parametric EQ. Each band is a peak
    (Q 0.7) with a frequency knob over its own range and a gain knob of ±12 dB; then a ±18 dB level
    and the dry/wet mix. At the defaults (bands at 125, 500, 1400 and 4000 Hz, 0 dB) it passes its
    input unchanged. */
class fxZuntDistFilter : public BiQuadBankStage
{
public:
    static constexpr int32_t kNumBands = 4;

    enum Parameter : int32_t
    {
        kBand1Frequency,
        kBand1Gain,
        kBand2Frequency,
        kBand2Gain,
        kBand3Frequency,
        kBand3Gain,
        kBand4Frequency,
        kBand4Gain,
        kLevel,
        kMix,
        kNumParameters
    };

    /** Lowest frequency and span of each band's knob (Hz). */
    static constexpr float kBandLowHz[kNumBands] { 50.0f, 200.0f, 800.0f, 2000.0f };
    static constexpr float kBandSpanHz[kNumBands] { 150.0f, 600.0f, 1200.0f, 4000.0f };

private:
    static float frequencyLaw (float v);
    static constexpr ParameterSpec kGainRow = knob (0.5f, wordsText (DistEqTexts::gain12Text));

public:
    /** Frequency rows show the band's Hz through the text override (the law depends on the band). */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f), kGainRow, knob (0.5f), kGainRow, knob (0.5f), kGainRow, knob (0.5f), kGainRow,
        DistEqTexts::kLevelRow, DistEqTexts::kMixRow,
    };

    fxZuntDistFilter();

    /** Control thread: "%1.0fHz" for the frequency knobs, else the table's text. */
    std::wstring getParameterText (int32_t index) override;

    /** Any thread: band b's centre frequency for knob v. */
    static float bandFrequency (int32_t band, float v) { return kBandSpanHz[band] * v + kBandLowHz[band]; }

protected:
    void applyParameter (int32_t index, float value) override;
};
} // namespace DSPLib
