/*
 * Splits the input at 200 Hz, runs the upper part through a level-swept filter and adds the lower
 * part back. A boosted copy of the full input drives the level detector. Parameter writes
 * configure the sweep, while the split and boost filters depend on the sample rate alone. Blocks
 * are cut into chunks that fit the member buffers.
 */
#include "FxMuTron.h"

#include "EnvelopeFilterTexts.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** The band-split crossover. */
    constexpr float kSplitHz = 200.0f;
    constexpr float kSplitQ = 0.7f;
    /** The band design's scale over the plain envelope filter's: +3.5 dB. */
    constexpr float kBandScale = 1.5f;
} // namespace

const std::array<ParameterSpec, FxMuTron::kNumParameters> FxMuTron::kParameters = parametersWithRange (0.4f);

std::wstring FxMuTron::modeText (float value)
{
    return envelopeModeText (value, L"N");
}

std::wstring FxMuTron::rangeText (float value)
{
    return value < 0.5f ? L"LOW" : L"HIGH";
}

std::wstring FxMuTron::directionText (float value)
{
    return value < 0.5f ? L"DOWN" : L"UP";
}

FxMuTron::FxMuTron() : FxMuTron (kParameters, false) {}

// Virtual calls made during this constructor reach FxMuTron's overrides, not a derived class's, so
// a derived model passes its differences in as the table and wideAbove.
FxMuTron::FxMuTron (ParameterTable table, bool wideAbove) : FxCommon (table), wideRangeAbove (wideAbove)
{
    sweep.setBandScale (kBandScale);
    onSampleRateChanged();
    applyDefaults();
}

void FxMuTron::onSampleRateChanged()
{
    const float rate = getSampleRate();
    sweep.setSampleRate (rate);
    detectorBoost.setPeak (6.0f, 800.0f, 1.0f, rate);
    splitLow.setLowpass (0.0f, kSplitHz, kSplitQ, rate);
    splitHigh.setHighpass (0.0f, kSplitHz, kSplitQ, rate);
}

void FxMuTron::reset()
{
    sweep.reset();
    detectorBoost.reset();
    splitLow.reset();
    splitHigh.reset();
}

void FxMuTron::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kMode: sweep.setMode (value); break;
        case kPeak: sweep.setQuality (float (6.0 * double (value) + 2.0)); break;
        // The knob is linear in decibels: 0.5 gives -2 dB, a factor of about 0.79.
        case kGain: sweep.setDetectorGain (float (std::pow (10.0, (20.0 * double (value) - 12.0) / 20.0))); break;
        case kRange:
        {
            // Both tests are strict, so exactly 0.5 picks 100 to 1200 Hz in either model.
            const bool wide = wideRangeAbove ? value > 0.5f : value < 0.5f;
            if (wide)
                sweep.setLimits (200.0f, 3000.0f);
            else
                sweep.setLimits (100.0f, 1200.0f);
            break;
        }
        case kDirection: sweep.setRising (value < 0.5f); break;
        default: break;
    }
}

// n must not exceed kChunk. x and y must be separate buffers, because y is overwritten first and x
// is read again by both split filters.
void FxMuTron::processChunk (const float* x, float* y, int32_t n)
{
    // The output holds the detector signal until the last step writes the result over it.
    detectorBoost.processHighPrecision (x, y, uint32_t (n));
    splitHigh.processHighPrecision (x, highBand.data(), uint32_t (n));
    // The filtered samples replace the high band in place. The detector input in y still holds the
    // lows, so notes below 200 Hz move the filter too.
    for (int32_t i = 0; i < n; ++i)
        highBand[size_t (i)] = sweep.tick (highBand[size_t (i)], y[i]);
    splitLow.processHighPrecision (x, lowBand.data(), uint32_t (n));
    for (int32_t i = 0; i < n; ++i)
        y[i] = highBand[size_t (i)] + lowBand[size_t (i)];
}

void FxMuTron::processChannels (float** in, float** out, int32_t numSamples)
{
    // A block of 600 samples runs as 256, 256 and 88.
    processWithPower (in, out, numSamples, 1, [&] (float** input, float** output, int32_t n) {
        // Every stage runs sample by sample on its own state, so chunks give the block's result.
        for (int32_t start = 0; start < n; start += kChunk)
            processChunk (input[0] + start, output[0] + start, std::min (kChunk, n - start));
    });
}
} // namespace DSPLib
