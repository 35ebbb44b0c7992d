#pragma once

#include "SweptFilter.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "MuTron": the envelope filter on the part of the signal above 200 Hz, the part below added back
    unfiltered; the detector hears the input boosted by 6 dB at 800 Hz. The level sweeps the centre
    between 200 and 3000 Hz (or 100 and 1200 Hz); the band design peaks at +21.5 dB with -14.5 dB
    skirts. The range and direction words read the other way round from "QTron" ("LOW" names the
    wide range, "DOWN" the rising sweep); stored amps and their users rely on these words.
    Mono (channel mode 1). */
class FxMuTron : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kMode,
        kPeak,
        kGain,
        kRange,
        kDirection,
        kNumParameters
    };

    static std::wstring modeText (float value);
    static std::wstring rangeText (float value);
    static std::wstring directionText (float value);

    /** The table, with the range switch's default (the two models differ only there). */
    static constexpr std::array<ParameterSpec, kNumParameters> parametersWithRange (float rangeDefault)
    {
        return { {
            knob (0.3f, wordsText (modeText)),
            knob (0.5f),                               // Q 2..8
            knob (0.5f),                               // detector gain -12..+8 dB
            knob (rangeDefault, wordsText (rangeText)),
            knob (0.4f, wordsText (directionText)),    // below 0.5 the centre rises with the level
        } };
    }
    /** parametersWithRange (0.4f): defined where the class is complete. */
    static const std::array<ParameterSpec, kNumParameters> kParameters;

    FxMuTron();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread: clears the follower and every filter. */
    void reset() override;

    const EnvelopeSweep& getSweep() const { return sweep; }

protected:
    /** For the model whose range switch picks the wide range above 0.5 instead of below. */
    FxMuTron (ParameterTable table, bool wideRangeAbove);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** Samples handled at a time: the work buffers are members of this length. */
    static constexpr int32_t kChunk = 256;

    void processChunk (const float* x, float* y, int32_t n);

    const bool wideRangeAbove;
    EnvelopeSweep sweep;
    FiltBiQuad detectorBoost;
    FiltBiQuad splitHigh;
    FiltBiQuad splitLow;
    std::array<float, kChunk> highBand {};
    std::array<float, kChunk> lowBand {};
};
} // namespace DSPLib
