/*
 * Delays the right channel through a circular line, applies a sign to each side, cross-mixes the
 * two and scales them by opposite balance gains. applyParameter turns knob values into the factors
 * that processWholeBlock reads for each sample. The line and its write position persist between
 * blocks, so the delay runs on across block borders.
 */
#include "fxClassicEnhancer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
fxClassicEnhancer::fxClassicEnhancer() : WholeBlockFx (kParameters)
{
    applyDefaults();
}

// Only the delay in samples depends on the rate; applying every parameter again recomputes it from
// the stored knob value.
void fxClassicEnhancer::onSampleRateChanged()
{
    applyAllParameters();
}

void fxClassicEnhancer::reset()
{
    line.fill (0.0f);
}

void fxClassicEnhancer::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kDelay:
            delaySeconds = float (kMaxDelaySeconds * double (value));
            // Truncated, and never past the line at rates above the highest engine rate.
            delaySamples = std::min (int32_t (delaySeconds * getSampleRate()), kLineLength - 1);
            break;
        case kPolarity:
        {
            // A knob value of 0.001 inverts the left, 0.002 the right and 0.003 both; values
            // between steps take the lower one.
            const double mode = value;
            leftPolarity = (mode >= 0.001 && mode < 0.002) || mode >= 0.003 ? -1.0f : 1.0f;
            rightPolarity = mode >= 0.002 ? -1.0f : 1.0f;
            break;
        }
        case kLeftToRight: leftToRight = value; break;
        case kRightToLeft: rightToLeft = value; break;
        case kBalance:
        {
            // The gains are reciprocal: 0.75 means +7.5 dB, about 2.37 on the left and 0.42 on the
            // right.
            const float db = 30.0f * value - 15.0f;
            leftBalance = std::pow (10.0f, db / 20.0f);
            rightBalance = std::pow (10.0f, -db / 20.0f);
            break;
        }
        default: break;
    }
}

void fxClassicEnhancer::processWholeBlock (const ProcessBlock& block)
{
    const int32_t n = std::max (block.numSamples, 0);
    if (block.numChannels < 2)
    {
        // Nothing to widen: a single channel passes.
        if (block.numChannels == 1 && block.in[0] != block.out[0])
            std::memmove (block.out[0], block.in[0], sizeof (float) * size_t (n));
        return;
    }
    const float* inLeft = block.in[0];
    const float* inRight = block.in[1];
    float* outLeft = block.out[0];
    float* outRight = block.out[1];
    for (int32_t i = 0; i < n; ++i)
    {
        // Writing before reading lets a delay of 0 return the current sample.
        line[size_t (writeIndex)] = inRight[i];
        // The delay is shorter than the line, so one wrap is enough: write index 10 with delay 960
        // reads slot 2891 of 3841.
        int32_t readIndex = writeIndex - delaySamples;
        if (readIndex < 0)
            readIndex += kLineLength;
        if (++writeIndex == kLineLength)
            writeIndex = 0;
        const float d = line[size_t (readIndex)] * rightPolarity;
        const float l = inLeft[i] * leftPolarity;
        outLeft[i] = ((1.0f - leftToRight) * l + rightToLeft * d) * leftBalance;
        outRight[i] = ((1.0f - rightToLeft) * d + leftToRight * l) * rightBalance;
    }
    for (int32_t c = 2; c < block.numChannels; ++c)
        if (block.in[c] != block.out[c])
            std::memmove (block.out[c], block.in[c], sizeof (float) * size_t (n));
}
} // namespace DSPLib
