#pragma once

#include "BiQuadBankStage.h"
#include "ParametricBandLayout.h"

#include "framework/DesignCeiling.h"

#include <array>

namespace DSPLib
{
/** "zunt.eq": the designer amp's eight-band parametric EQ. Its band parameters carry physical
    units: gain in dB, centre frequency in Hz and Q as plain values, plus an enable per band; then
    a dry/wet mix (0..1) and an output level (knob 0..1 for −6 .. +6 dB).

    Each band is a cookbook peak; it runs on blocks where its enable holds exactly 1.0 and keeps its
    state while off. Writes are held to ±30 dB, 10 Hz .. 96 kHz and Q 0.1 .. 40, and a centre
    frequency is designed at most at 0.49 × the sample rate, so no value makes a band unstable at
    any rate. A new block holds 0 for mix and level (dry at −6 dB) and 100 Hz, Q 0.7, 0 dB,
    off for every band, and sounds as those values say. One instance per channel; reset (also the
    block's own answer to a non-finite output) clears the filter states. */
class zuntEQ : public BiQuadBankStage, public ParametricBandLayout
{
public:
    /** This EQ calls a band's switch its enable. */
    static constexpr int32_t enableIndex (int32_t band) { return switchIndex (band); }

    /** The highest frequency any engine rate designs (half of 192 kHz). */
    static constexpr float kMaxFrequencyHz = 96000.0f;
    /** Highest design frequency as a share of the sample rate: the library's biquad ceiling. */
    static constexpr float kMaxFrequencyShare = kDesignCeilingShare;

private:
    static constexpr ParameterSpec kFrequencyRow = ranged (kMinFrequencyHz, kMaxFrequencyHz, 100.0f);
    static constexpr ParameterSpec kQRow = ranged (kMinQ, kMaxQ, 0.7f);
    /** Only exactly 1 enables; 2 stays in range so that a value past 1 still reads as off. */
    static constexpr ParameterSpec kEnableRow = ranged (0.0f, 2.0f, 0.0f);

public:
    /** One row per parameter, in index order. Band values are physical: dB, Hz and Q. Their texts
        are the base's (value × 10). */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f, numberText (L"%1.1f%%", percentLaw)), // kMix: the wet share
        knob (0.0f, wordsText (levelText)), // kLevel: −6 .. +6 dB
        kGainRow, kFrequencyRow, kQRow, kEnableRow, // band 1
        kGainRow, kFrequencyRow, kQRow, kEnableRow,
        kGainRow, kFrequencyRow, kQRow, kEnableRow,
        kGainRow, kFrequencyRow, kQRow, kEnableRow,
        kGainRow, kFrequencyRow, kQRow, kEnableRow,
        kGainRow, kFrequencyRow, kQRow, kEnableRow,
        kGainRow, kFrequencyRow, kQRow, kEnableRow,
        kGainRow, kFrequencyRow, kQRow, kEnableRow, // band 8
    };

    zuntEQ();

protected:
    void applyParameter (int32_t index, float value) override;

private:
    /** One band's values as applied, in call order. */
    struct BandSettings
    {
        float gainDb = 0.0f;
        float frequencyHz = 100.0f;
        float q = 0.7f;
    };

    std::array<BandSettings, kNumBands> settings {};
};
} // namespace DSPLib
