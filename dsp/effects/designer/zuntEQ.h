#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "zunt.eq": the designer amp's eight-band parametric EQ. Its band parameters carry physical
    units: gain in dB, centre frequency in Hz and Q as plain values, plus an enable per band; then
    a dry/wet mix (0..1) and an output level (knob 0..1 for −6 .. +6 dB).

    Each band is a cookbook peak; it runs on blocks where its enable holds exactly 1.0 and keeps its
    state while off. Q is at least 0.1, and a centre frequency is designed within 10 Hz .. 0.49 × the
    sample rate, so no stored value makes a band unstable at any rate; the stored values themselves
    are kept as given. A new block holds 0 for mix and level (dry at −6 dB) and 100 Hz, Q 0.7, 0 dB,
    off for every band, and sounds as those values say. One instance per channel; reset keeps the
    filter states. */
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
    static constexpr float kMinFrequencyHz = 10.0f;
    /** Highest design frequency as a share of the sample rate, safely below Nyquist. */
    static constexpr float kMaxFrequencyShare = 0.49f;

    zuntEQ();

    int32_t getNumParameters() override { return kNumParameters; }
    std::wstring getParameterText (int32_t index) override;
    /** Re-applies every parameter: every band is designed again at the new rate. */
    void onSampleRateChanged() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    void designBand (int32_t band);

    /** The bands run on a copy of the input in chunks of this size, so the dry signal stays
        available (also in place) without a buffer sized per block. */
    static constexpr uint32_t kChunk = 256;

    std::array<FiltBiQuad, kNumBands> bands;
    std::array<bool, kNumBands> enabled {};
    float mix = 1.0f;
    float level = 1.0f;
    std::array<float, kChunk> wet {};
};
} // namespace DSPLib
