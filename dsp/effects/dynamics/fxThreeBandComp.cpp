/*
 * Splits the input into three bands, compresses each in its own engine and scales their sum.
 * Parameters come in groups of six, so one switch serves all three bands, and the sixth of each
 * group sets a crossover or the output gain. Audio runs through fixed work buffers, in chunks that
 * fit them.
 */
#include "fxThreeBandComp.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kCrossoverQ = 0.7f;
}

fxThreeBandComp::fxThreeBandComp() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void fxThreeBandComp::onSampleRateChanged()
{
    for (BandCompressor& band : bands)
        band.setSampleRate (getSampleRate());
    // Comes after the engines know the new rate; the crossover coefficients depend on it too.
    applyAllParameters();
}

void fxThreeBandComp::reset()
{
    for (BandCompressor& band : bands)
        band.clear();
    crossover1.reset();
    crossover2.reset();
}

void fxThreeBandComp::applyParameter (int32_t index, float value)
{
    // The index must lie in 0..17. Index 8 gives band 8 / 6 = 1 and remainder 2, the mid band's
    // attack.
    const int32_t band = index / kBandStride;
    BandCompressor& engine = bands[size_t (band)];
    switch (index % kBandStride)
    {
        case kLowThreshold: engine.setThreshold (value); break;
        case kLowRatio: engine.setRatio (value); break;
        case kLowAttack: engine.setAttack (value); break;
        case kLowRelease: engine.setRelease (value); break;
        case kLowMakeUp: engine.setGain (value); break;
        // Remainder 5 belongs to indices 5, 11 and 17, which reach past the band engines, so the
        // full index decides.
        default:
            if (index == kCrossover1)
                crossover1.setLowpass (0.0f, belowNyquist (value * 1140.0f + 60.0f, getSampleRate()), kCrossoverQ,
                                       getSampleRate());
            else if (index == kCrossover2)
                crossover2.setLowpass (0.0f, belowNyquist (value * 4800.0f + 1200.0f, getSampleRate()),
                                       kCrossoverQ, getSampleRate());
            else
                outputGain = float (std::pow (10.0, double (value) * 16.0 / 20.0));
            break;
    }
}

void fxThreeBandComp::processChunk (const float* in, float* out, uint32_t n)
{
    crossover1.process (in, low.data(), n);
    crossover2.process (in, mid.data(), n);
    for (uint32_t i = 0; i < n; ++i)
    {
        // Until the next line, mid holds everything below the second crossover, so high must be
        // taken first. The bands then cancel back to the input: low + (mid − low) + (in − mid).
        high[i] = in[i] - mid[i];
        mid[i] -= low[i];
    }
    bands[0].process (low.data(), low.data(), n);
    bands[1].process (mid.data(), mid.data(), n);
    bands[2].process (high.data(), high.data(), n);
    // out is first written here, after the last read of in, so both may be the same buffer.
    for (uint32_t i = 0; i < n; ++i)
        out[i] = (mid[i] + low[i] + high[i]) * outputGain;
}

void fxThreeBandComp::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        for (int32_t start = 0; start < numSamples; start += int32_t (kChunk))
        {
            // A block of 600 samples runs as 256, 256 and 88.
            const uint32_t n = uint32_t (std::min (numSamples - start, int32_t (kChunk)));
            processChunk (in[0] + start, out[0] + start, n);
        }
    });
}
} // namespace DSPLib
