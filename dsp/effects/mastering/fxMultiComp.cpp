/*
 * Splits one channel into four bands, compresses each and sums them again. Parameter writes reach
 * the bands through applyParameter, which also keeps mute and solo exclusive within a band. Audio
 * is taken in chunks that fit the band buffers, and after each block the engines' gains are
 * published through atomics, from which readData serves the meters. The selected band affects only
 * the displayed text, not the sound.
 */
#include "fxMultiComp.h"

#include "MasteringChoice.h"
#include "framework/FormatText.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    constexpr float kCrossoverQ = 0.7f;

    // These five conversions only produce the displayed text; the engines receive the raw knob
    // values. At the defaults they show about 2.5 ms attack, -4.6 dB threshold, 59.6 ms release,
    // 1:1 and 0 dB.
    float attackMs (float x) { return x * 99.5f + 0.5f; }
    float thresholdDb (float x) { return x * 60.0f - 60.0f; }
    float releaseMs (float x) { return x * 1980.0f + 20.0f; }
    float shownRatio (float x) { return x * 7.0f + 1.0f; }
    float gainDb (float x) { return x * 24.0f - 12.0f; }

    constexpr ParameterText kEmpty = wordsText (emptyText);

    constexpr std::array<ParameterSpec, fxMultiComp::kNumParameters> makeTable()
    {
        std::array<ParameterSpec, fxMultiComp::kNumParameters> rows {};
        for (int32_t b = 0; b < fxMultiComp::kNumBands; ++b)
        {
            ParameterSpec* band = rows.data() + b * fxMultiComp::kBandStride;
            band[fxMultiComp::kAttack] = knob (0.02f, numberText (L"%1.1f", attackMs, L"ms"));
            band[fxMultiComp::kThreshold] = knob (0.923f, numberText (L"%1.1f", thresholdDb, L"dB"));
            band[fxMultiComp::kRelease] = knob (0.02f, numberText (L"%1.1f", releaseMs, L"ms"));
            band[fxMultiComp::kRatio] = knob (0.0f, numberText (L"%1.1f", shownRatio, L":1"));
            band[fxMultiComp::kGain] = knob (0.5f, numberText (L"%1.1f", gainDb, L"dB"));
            band[fxMultiComp::kCrossover] = ranged (0.0f, fxMultiComp::kMaxCrossoverHz, 0.0f, kEmpty);
            // Keeps the meter's id inside the band's block of nine, so that isMeterId can
            // recognise it by its offset alone.
            band[fxMultiComp::kMeterSlot] = storedOnly (0.0f).withText (kEmpty);
            band[fxMultiComp::kMute] = knob (0.0f, kEmpty);
            band[fxMultiComp::kSolo] = knob (0.0f, kEmpty);
        }
        // Band 4 has no crossover above it: its slot only stores.
        rows[size_t (3 * fxMultiComp::kBandStride + fxMultiComp::kCrossover)] = storedOnly (0.0f).withText (kEmpty);
        rows[fxMultiComp::kSelectedBand] = ranged (0.0f, 3.0f, 0.0f);
        // Two spare slots kept for stored amps; nothing in the signal path reads them.
        rows[fxMultiComp::kSpare1] = knob (0.0f, kEmpty);
        rows[fxMultiComp::kSpare2] = knob (0.0f, kEmpty);
        return rows;
    }
} // namespace

const std::array<ParameterSpec, fxMultiComp::kNumParameters> fxMultiComp::kParameters = makeTable();

fxMultiComp::fxMultiComp() : FxCommon (kParameters)
{
    traceSetParameter ("fxMultiComp::setParameter >> index:%d, value:%f\n");
    // The engines get their sample rate before the defaults are written to them.
    onSampleRateChanged();
    applyDefaults();
}

void fxMultiComp::onSampleRateChanged()
{
    for (Band& band : bands)
        band.engine.setSampleRate (getSampleRate());
    // The crossover designs depend on the rate too, and applying the parameters computes them
    // again.
    applyAllParameters();
}

void fxMultiComp::reset()
{
    for (Band& band : bands)
    {
        band.crossover.reset();
        band.engine.clear();
    }
}

void fxMultiComp::applyParameter (int32_t index, float value)
{
    if (index == kSelectedBand)
    {
        // Exactly 0, 1, 2 or 3; anything between keeps the band shown.
        const float whole = std::floor (value);
        // Stored one-based for the text: 2 becomes "Band 3", while 1.5 differs from its floor of 1
        // and is ignored.
        if (whole == value)
            selectedBand.store (int32_t (whole) + 1, std::memory_order_relaxed);
        return;
    }
    // The spare slots must stop here: index 37 would otherwise give band 37 / 9 = 4, one past the
    // last element of bands.
    if (index > kSelectedBand)
        return;
    // Index 23 is band 23 / 9 = 2 with offset 23 % 9 = 5, the third band's crossover.
    const int32_t b = index / kBandStride;
    Band& band = bands[size_t (b)];
    switch (index % kBandStride)
    {
        case kAttack: band.engine.setAttack (value); break;
        case kThreshold: band.engine.setThreshold (value); break;
        case kRelease: band.engine.setRelease (value); break;
        case kRatio: band.engine.setRatio (value); break;
        case kGain: band.engine.setGain (value); break;
        case kCrossover:
            if (b < kNumBands - 1)
                band.crossover.setLowpass (0.0f, belowNyquist (value, getSampleRate()), kCrossoverQ, getSampleRate());
            break;
        case kMute:
            band.muted = value > 0.5f;
            if (band.muted)
            {
                // A solo write queued before this one stored 0 here; this write is the later word.
                band.soloed = false;
                // The band's solo is the next index, so muting band 1 (index 7) stores 0 at index
                // 8. Only switching on clears the partner; writing 0 here leaves solo as it is.
                storeLinkedValue (index + (kSolo - kMute), 0.0f);
                storeLinkedValue (index, value);
            }
            break;
        case kSolo:
            band.soloed = value > 0.5f;
            if (band.soloed)
            {
                // Mirror of the mute case: the partner is one index lower, and the solo's own
                // value is stored again after it.
                band.muted = false;
                storeLinkedValue (index - (kSolo - kMute), 0.0f);
                storeLinkedValue (index, value);
            }
            break;
        default: break;
    }
}

std::wstring fxMultiComp::getParameterText (int32_t index)
{
    if (index == kSelectedBand)
        return formatText (L"Band %d", int (selectedBand.load (std::memory_order_relaxed)));
    return FxCommon::getParameterText (index);
}

bool fxMultiComp::isMeterId (int32_t id)
{
    // Offset 6 of each band: 6, 15, 24 and 33. The upper bound keeps the indexes after the last
    // band out.
    return id >= 0 && id < kSelectedBand && id % kBandStride == kMeterSlot;
}

bool fxMultiComp::readData (int32_t id, void* destination, int32_t size)
{
    if (destination == nullptr || size != kMeterBytes || ! isMeterId (id))
        return false;
    // Whichever band's id is asked for, all four gains are returned. Each is loaded atomically,
    // but not the four as a set, so a read during a block's end may mix gains of two blocks.
    std::array<float, kNumBands> gains {};
    for (size_t b = 0; b < gains.size(); ++b)
        gains[b] = bands[b].gainDb.load (std::memory_order_relaxed);
    std::memcpy (destination, gains.data(), sizeof (gains));
    return true;
}

int32_t fxMultiComp::readDataSize (int32_t id) { return isMeterId (id) ? kMeterBytes : 0; }

void fxMultiComp::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        // A block of 600 samples is taken as 256, 256 and 88, since a band's buffer holds only
        // kChunk samples.
        for (int32_t start = 0; start < numSamples; start += kChunk)
            processChunk (in[0] + start, out[0] + start, std::min (kChunk, numSamples - start));
        for (Band& band : bands)
            band.gainDb.store (band.engine.getGainDb(), std::memory_order_relaxed);
    });
}

// Handles at most kChunk samples of one channel. The input is read completely before the output is
// first written, so both may be the same buffer.
void fxMultiComp::processChunk (const float* in, float* out, int32_t n)
{
    // Low-passes at the three crossovers, then differences: the four bands add up to the input.
    for (int32_t b = 0; b < kNumBands - 1; ++b)
        bands[size_t (b)].crossover.process (in, bands[size_t (b)].signal.data(), uint32_t (n));
    float* b1 = bands[0].signal.data();
    float* b2 = bands[1].signal.data();
    float* b3 = bands[2].signal.data();
    float* b4 = bands[3].signal.data();
    // The order matters: each line needs the low-pass signal that the next one overwrites. With an
    // input of 1.0 and low-passes of 0.2, 0.5 and 0.9 the bands become 0.2, 0.3, 0.4 and 0.1,
    // which add up to 1.0. The sum holds whatever order the crossover frequencies are in.
    for (int32_t i = 0; i < n; ++i)
    {
        b4[i] = in[i] - b3[i];
        b3[i] = b3[i] - b2[i];
        b2[i] = b2[i] - b1[i];
    }

    bool anySolo = false;
    for (Band& band : bands)
    {
        // Must be known for all four bands before the sum below. Bands left out by another band's
        // solo still run through their engines, so their envelopes keep following the signal; a
        // muted band's engine is not run.
        anySolo = anySolo || band.soloed;
        if (band.muted)
            std::fill (band.signal.begin(), band.signal.begin() + n, 0.0f);
        else
            band.engine.process (band.signal.data(), band.signal.data(), uint32_t (n));
    }

    std::fill (out, out + n, 0.0f);
    for (const Band& band : bands)
        if (! anySolo || band.soloed)
            for (int32_t i = 0; i < n; ++i)
                out[i] += band.signal[size_t (i)];
}
} // namespace DSPLib
