#pragma once

#include "BandCompressor.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "LIVE.ThreeBandComp": two parallel low-passes split the signal into low, mid and high bands
    that add up to the input; each band runs its own band compressor and the sum goes through an
    output gain. With every ratio at 0 nothing compresses and the input comes back, after the
    engines' fade-in. One instance per channel. */
class fxThreeBandComp : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kLowThreshold,
        kLowRatio,
        kLowAttack,
        kLowRelease,
        kLowMakeUp,
        kCrossover1,
        kMidThreshold,
        kMidRatio,
        kMidAttack,
        kMidRelease,
        kMidMakeUp,
        kCrossover2,
        kHighThreshold,
        kHighRatio,
        kHighAttack,
        kHighRelease,
        kHighMakeUp,
        kOutput,
        kNumParameters
    };

    /** Parameters per band (threshold, ratio, attack, release, make-up) plus the one that follows
        each band: a crossover, or the output after the high band. */
    static constexpr int32_t kBandStride = 6;

    static float thresholdDbLaw (float x) { return x * 26.0f - 20.0f; }
    /** The ratio text reads 1.5:1 at 0 although the band runs at 1:1; stored presets show it so. */
    static float ratioTextLaw (float x) { return x * 8.5f + 1.5f; }
    static float attackMsLaw (float x) { return x * 99.5f + 0.5f; }
    static float releaseMsLaw (float x) { return x * 1980.0f + 20.0f; }
    static float makeUpDbLaw (float x) { return x * 24.0f - 12.0f; }
    static std::wstring noText (float) { return {}; }

    static constexpr ParameterSpec kThresholdRow = knob (0.923f, numberText (L"%1.1f", thresholdDbLaw, L"dB"));
    static constexpr ParameterSpec kRatioRow = knob (0.0f, numberText (L"%1.1f", ratioTextLaw, L":1"));
    static constexpr ParameterSpec kAttackRow = knob (0.02f, numberText (L"%1.1f", attackMsLaw, L"ms"));
    static constexpr ParameterSpec kReleaseRow = knob (0.02f, numberText (L"%1.1f", releaseMsLaw, L"ms"));
    static constexpr ParameterSpec kMakeUpRow = knob (0.5f, numberText (L"%1.1f", makeUpDbLaw, L"dB"));
    static constexpr ParameterSpec kSilentRow = knob (0.0f, wordsText (noText));

    static constexpr ParameterSpec kParameters[kNumParameters] {
        kThresholdRow, kRatioRow, kAttackRow, kReleaseRow, kMakeUpRow,
        kSilentRow, // kCrossover1: 60 to 1200 Hz
        kThresholdRow, kRatioRow, kAttackRow, kReleaseRow, kMakeUpRow,
        kSilentRow, // kCrossover2: 1200 to 6000 Hz
        kThresholdRow, kRatioRow, kAttackRow, kReleaseRow, kMakeUpRow,
        kSilentRow, // kOutput: 0 to +16 dB
    };

    fxThreeBandComp();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

    /** Audio thread (tests): the engine of band 0 (low), 1 (mid) or 2 (high). */
    const BandCompressor& getBand (int band) const { return bands[size_t (band)]; }

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    void processChunk (const float* in, float* out, uint32_t n);

    /** Work buffers are fixed; longer blocks run in chunks of this length. */
    static constexpr uint32_t kChunk = 256;

    std::array<BandCompressor, 3> bands;
    FiltBiQuad crossover1, crossover2;
    float outputGain = 1.0f;
    std::array<float, kChunk> low {}, mid {}, high {};
};
} // namespace DSPLib
