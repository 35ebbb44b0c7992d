#include "fxNoisegate.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kUpperSplitHz = 1000.0f;
    constexpr float kLowerSplitHz = 300.0f;

    /** Smoothing corner of each band for a speed knob x: {slope, offset} in Hz. Lower bands move
        more slowly, so a low note's cycles do not chop the gain. */
    struct Corner
    {
        double slope;
        double offset;
    };
    constexpr Corner kCorners[] = { { 130.0, 15.0 }, { 70.0, 7.0 }, { 20.0, 2.0 } }; // high, mid, low
} // namespace

fxNoisegate::fxNoisegate() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

float fxNoisegate::thresholdFor (float x)
{
    const float taper = 0.37623838f * x + 0.31467932f * x * x + 0.16335705f * x * x * x + 0.1445363f * x * x * x * x;
    return float (0.0001 + 0.0024 * double (taper));
}

void fxNoisegate::onSampleRateChanged()
{
    for (Split* split : { &detectorSplit, &signalSplit })
    {
        split->below1000.setLowpassFreq (kUpperSplitHz, getSampleRate());
        split->below300.setLowpassFreq (kLowerSplitHz, getSampleRate());
    }
    applyAllParameters();
}

void fxNoisegate::applyParameter (int32_t index, float value)
{
    if (index == kThreshold)
    {
        const float threshold = thresholdFor (value);
        for (auto& detector : detectors)
            detector.setThreshold (threshold);
    }
    else if (index == kSpeed)
    {
        for (int band = 0; band < kNumBands; ++band)
            detectors[size_t (band)].setCornerFrequency (kCorners[band].slope * double (value) + kCorners[band].offset, getSampleRate());
    }
}

void fxNoisegate::reset()
{
    for (Split* split : { &detectorSplit, &signalSplit })
    {
        split->below1000.reset();
        split->below300.reset();
    }
    for (auto& detector : detectors)
        detector.reset();
}

void fxNoisegate::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& block) {
        if (block.numChannels < 1)
            return;
        // The engine always passes the dry signal; a caller without one keys from the input.
        const float* key = block.aux != nullptr && block.aux[0] != nullptr ? block.aux[0] : block.in[0];
        processBody (block.in[0], key, block.out[0], block.numSamples);
    });
    if (block.numChannels >= 1 && holdsNonFinite (block.out[0], block.numSamples))
        reset();
}

bool fxNoisegate::holdsNonFinite (const float* out, int32_t numSamples) const
{
    const float state = detectorSplit.below1000.getY1() + detectorSplit.below300.getY1()
                      + signalSplit.below1000.getY1() + signalSplit.below300.getY1();
    return ! std::isfinite (state) || (numSamples > 0 && ! std::isfinite (out[numSamples - 1]));
}

void fxNoisegate::processBody (const float* in, const float* key, float* out, int32_t numSamples)
{
    // Sample by sample, so input, key and output may share memory in any combination.
    for (int32_t i = 0; i < numSamples; ++i)
    {
        const float k = key[i];
        const float kBelow1000 = detectorSplit.below1000.lowpassSample (k);
        const float kBelow300 = detectorSplit.below300.lowpassSample (k);
        const float gainHigh = detectors[kHigh].step (k - kBelow1000);
        const float gainMid = detectors[kMid].step (kBelow1000 - kBelow300);
        const float gainLow = detectors[kLow].step (kBelow300);

        const float x = in[i];
        const float xBelow1000 = signalSplit.below1000.lowpassSample (x);
        const float xBelow300 = signalSplit.below300.lowpassSample (x);
        out[i] = (x - xBelow1000) * gainHigh + (xBelow1000 - xBelow300) * gainMid + xBelow300 * gainLow;
    }
}
} // namespace DSPLib
