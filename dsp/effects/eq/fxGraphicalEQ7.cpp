/*
 * Derives four bands from three parallel low-passes, then weights and sums them. Each low-pass
 * reads the input itself, not another's output, and the differences between neighbouring outputs
 * form the bands. Knobs change just the gains; the split filters follow the sample rate alone.
 */
#include "fxGraphicalEQ7.h"

#include "EqBand.h"

#include <algorithm>

namespace DSPLib
{
fxGraphicalEQ7::fxGraphicalEQ7() : FxCommon (kParameters)
{
    // Sets the split frequencies, which applying a knob does not touch.
    onSampleRateChanged();
    applyDefaults();
}

void fxGraphicalEQ7::onSampleRateChanged()
{
    for (size_t i = 0; i < splits.size(); ++i)
        splits[i].setLowpassFreq (kSplitHz[i], getSampleRate());
    applyAllParameters();
}

void fxGraphicalEQ7::reset()
{
    for (FiltOnePole& split : splits)
        split.reset();
}

void fxGraphicalEQ7::applyParameter (int32_t index, float value)
{
    // The gains are zero until applied here; knob 0.5 gives 0 dB, a factor of 1.
    if (index >= 0 && index < kNumParameters)
        gains[size_t (index)] = dbToGain (gainDbLaw (value));
}

void fxGraphicalEQ7::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** in, float** out, int32_t n) {
        for (int32_t start = 0; start < n; start += int32_t (kChunk))
        {
            const auto count = uint32_t (std::min (int32_t (kChunk), n - start));
            const float* x = in[0] + start;
            float* y = out[0] + start;
            for (size_t s = 0; s < splits.size(); ++s)
                splits[s].processLowpass (x, lows[s].data(), count);
            // In double the band differences are exact, so at unity gains the sum telescopes back
            // to the input sample. Read before written: in == out is fine.
            for (uint32_t i = 0; i < count; ++i)
            {
                const double l1 = lows[0][i], l2 = lows[1][i], l3 = lows[2][i];
                // With l1 = 0.2, l2 = 0.5, l3 = 0.6 and x = 1 the bands are 0.2, 0.3, 0.1 and 0.4,
                // which add up to 1.
                const double sum = l1 * gains[kBand1] + (l2 - l1) * gains[kBand2] + (l3 - l2) * gains[kBand3]
                                   + (double (x[i]) - l3) * gains[kBand4];
                y[i] = float (sum * gains[kOutput]);
            }
        }
    });
}
} // namespace DSPLib
