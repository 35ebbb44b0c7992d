#pragma once

#include "framework/DesignCeiling.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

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
class zuntEQ : public FxCommon
{
public:
    static constexpr int32_t kNumBands = 8;

    enum Parameter : int32_t
    {
        kMix,
        kLevel,
        kFirstBandParameter,
        kNumParameters = kFirstBandParameter + 4 * kNumBands
    };

    /** The four parameters of band 0..7. */
    static constexpr int32_t gainIndex (int32_t band) { return kFirstBandParameter + 4 * band; }
    static constexpr int32_t frequencyIndex (int32_t band) { return gainIndex (band) + 1; }
    static constexpr int32_t qIndex (int32_t band) { return gainIndex (band) + 2; }
    static constexpr int32_t enableIndex (int32_t band) { return gainIndex (band) + 3; }

    static constexpr float kMinQ = 0.1f;
    static constexpr float kMaxQ = 40.0f;
    static constexpr float kMinFrequencyHz = 10.0f;
    /** The highest frequency any engine rate designs (half of 192 kHz). */
    static constexpr float kMaxFrequencyHz = 96000.0f;
    static constexpr float kMaxGainDb = 30.0f;
    /** Highest design frequency as a share of the sample rate: the library's biquad ceiling. */
    static constexpr float kMaxFrequencyShare = kDesignCeilingShare;

private:
    static float percentLaw (float x) { return x * 100.0f; }
    /** "%1.1fdB" of x·12 − 6, computed in double. */
    static std::wstring levelText (float x);

    static constexpr ParameterSpec kGainRow = ranged (-kMaxGainDb, kMaxGainDb, 0.0f);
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

    /** Re-applies every parameter: every band is designed again at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing). */
    void reset() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** One band's values as applied, in call order. */
    struct BandSettings
    {
        float gainDb = 0.0f;
        float frequencyHz = 100.0f;
        float q = 0.7f;
    };

    void designBand (int32_t band);

    /** The bands run on a copy of the input in chunks of this size, so the dry signal stays
        available (also in place) without a buffer sized per block. */
    static constexpr uint32_t kChunk = 256;

    std::array<FiltBiQuad, kNumBands> bands;
    std::array<BandSettings, kNumBands> settings {};
    std::array<bool, kNumBands> enabled {};
    float mix = 1.0f;
    float level = 1.0f;
    std::array<float, kChunk> wet {};
};
} // namespace DSPLib
