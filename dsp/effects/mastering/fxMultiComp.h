#pragma once

#include "effects/dynamics/Compressor.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <array>
#include <atomic>

namespace DSPLib
{
/** "mastering.multiComp": a four-band compressor. Three low-pass crossovers (Q 0.7, their
    frequencies in Hz) split the signal: band 1 is below crossover 1, bands 2 and 3 lie between
    crossovers, band 4 is what is left above crossover 3, so the bands always add up to the input.
    Each band has its own mastering Compressor and can be muted or soloed (setting one clears the
    other); the bands are summed again (only the soloed ones while any is soloed). A crossover at
    0 Hz leaves its band silent: at the defaults the whole signal runs through band 4 at 1:1 and
    0 dB, so the effect is transparent once the engines have faded in.

    Meters: ids 6, 15, 24 and 33 each read the same 16 bytes, the four bands' gains in dB. One
    instance per channel. */
class fxMultiComp : public FxCommon
{
public:
    static constexpr int32_t kNumBands = 4;
    static constexpr int32_t kBandStride = 9;

    /** Offsets within a band's nine indexes. */
    enum BandParameter : int32_t
    {
        kAttack,
        kThreshold,
        kRelease,
        kRatio,
        kGain,
        kCrossover, ///< Hz; band 4 has none (index 32 is stored only)
        kMeterSlot,
        kMute,
        kSolo
    };

    enum Parameter : int32_t
    {
        kSelectedBand = kNumBands * kBandStride, ///< plain 0..3: the band the panel shows
        kSpare1,
        kSpare2,
        kNumParameters
    };

    static constexpr int32_t kMeterBytes = kNumBands * int32_t (sizeof (float));

    /** Highest crossover frequency a write may carry; each design stays below Nyquist. */
    static constexpr float kMaxCrossoverHz = 96000.0f;

    static const std::array<ParameterSpec, kNumParameters> kParameters;

    fxMultiComp();
    /** Not while processing: the engines' rate, then every parameter again. */
    void onSampleRateChanged() override;
    /** Audio thread: clears the crossovers and the engines' envelopes (settings stay). */
    void reset() override;
    /** Control thread: "Band n" for the selected band; the table's texts otherwise. */
    std::wstring getParameterText (int32_t index) override;
    /** Any thread, lock-free: exactly 16 bytes for ids 6, 15, 24 and 33. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;

    /** Audio thread (tests). */
    bool isMuted (int32_t band) const { return bands[size_t (band)].muted; }
    bool isSoloed (int32_t band) const { return bands[size_t (band)].soloed; }
    const Compressor& getEngine (int32_t band) const { return bands[size_t (band)].engine; }

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** Samples per pass through the band buffers; blocks are taken in chunks of this size. */
    static constexpr int32_t kChunk = 256;

    struct Band
    {
        Compressor engine;
        FiltBiQuad crossover; ///< low-pass at the band's upper edge (bands 1 to 3)
        std::array<float, kChunk> signal {};
        bool muted = false;
        bool soloed = false;
        std::atomic<float> gainDb { 0.0f };
    };

    static bool isMeterId (int32_t id);
    void processChunk (const float* in, float* out, int32_t n);

    std::array<Band, kNumBands> bands;
    std::atomic<int32_t> selectedBand { 1 };
};
} // namespace DSPLib
