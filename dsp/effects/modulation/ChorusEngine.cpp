/*
 * Renders a two-line chorus and mixes it with the dry signal. process cuts the block into chunks,
 * has each line fill its own wet buffer and lets the image blend wet and dry into the outputs. The
 * lines work in samples, so the engine keeps the depth and delay knob values and converts them
 * again whenever the rate changes.
 */
#include "ChorusEngine.h"

namespace DSPLib
{
namespace
{
    /** Offsets of the four taps after the base delay, in seconds. */
    constexpr double kTapOffsets[ChorusTapLine::kMaxTaps] = { 0.002, 0.004, 0.009, 0.019 };
} // namespace

float chorusTapDelay (float value, int32_t k, float sampleRate)
{
    const float baseMs = 1.0f + 19.0f * value;
    // The mask keeps k inside the table. Value 0.5 at 44100 Hz gives a base of 10.5 ms, so tap 0
    // sits at 12.5 ms, or 551.25 samples.
    return float ((double (baseMs) / 1000.0 + kTapOffsets[k & 3]) * double (sampleRate));
}

ChorusEngine::ChorusEngine()
{
    for (ChorusTapLine& line : lines)
        line.setRateTarget (4.0f);
    setWidth (0.5f);
    // Comes last because it turns the stored 0.5 knobs into swing and tap delays; until then the
    // lines have neither.
    setSampleRate (44100.0f);
}

void ChorusEngine::setSampleRate (float rate)
{
    sampleRate = rate;
    // Samples stored at the old rate would play back at the wrong pitch.
    clear();
    for (int32_t l = 0; l < 2; ++l)
    {
        setDepth (l, depthValues[size_t (l)]);
        designTaps (l);
    }
}

void ChorusEngine::setRate (int32_t line, float hz)
{
    lines[size_t (line & 1)].setRateTarget (hz);
}

void ChorusEngine::setDepth (int32_t line, float value)
{
    // NaN fails the range test too, so depthValues stays fit for reuse in setSampleRate.
    if (! isKnob (value))
        return;
    depthValues[size_t (line & 1)] = value;
    lines[size_t (line & 1)].setDepthTarget (kDepthScale * sampleRate * value);
}

void ChorusEngine::setDepthSamples (int32_t line, float samples)
{
    lines[size_t (line & 1)].setDepthTarget (samples);
}

void ChorusEngine::setDelay (int32_t line, float value)
{
    if (! isKnob (value))
        return;
    delayValues[size_t (line & 1)] = value;
    designTaps (line & 1);
}

void ChorusEngine::designTaps (int32_t line)
{
    for (int32_t k = 0; k < ChorusTapLine::kMaxTaps; ++k)
        lines[size_t (line)].setTapDelay (k, chorusTapDelay (delayValues[size_t (line)], k, sampleRate));
}

void ChorusEngine::setTapDelaySeconds (int32_t line, int32_t k, double seconds)
{
    lines[size_t (line & 1)].setTapDelay (k, float (seconds * double (sampleRate)));
}

void ChorusEngine::setTapCount (int32_t line, int32_t n)
{
    // Zero and negative counts pass this test and become 1 in the line.
    if (n <= ChorusTapLine::kMaxTaps)
        lines[size_t (line & 1)].setTapCount (n);
}

void ChorusEngine::setWidth (float value)
{
    if (isKnob (value))
        image.setWidth (value);
}

void ChorusEngine::setPan (int32_t line, float value)
{
    if (isKnob (value))
        (line & 1) == 0 ? image.panA = value : image.panB = value;
}

void ChorusEngine::setMix (float value)
{
    if (isKnob (value))
        image.mix = value;
}

void ChorusEngine::clear()
{
    for (ChorusTapLine& line : lines)
        line.clear();
}

void ChorusEngine::process (const float* const* in, float* const* out, int32_t numSamples, int32_t channels)
{
    if (channels < 1)
        return;
    forEachChunk (numSamples, [&] (int32_t offset, int32_t n) {
        const float* in0 = in[0] + offset;
        float* out0 = out[0] + offset;
        lines[0].run (in0, wet[0].data(), n, sampleRate);
        if (channels == 1)
        {
            for (int32_t i = 0; i < n; ++i)
                out0[i] = image.placeMono (wet[0][size_t (i)], in0[i]);
            // Leaves the lambda only, so the following chunks still run.
            return;
        }
        const float* in1 = in[1] + offset;
        float* out1 = out[1] + offset;
        lines[1].run (in1, wet[1].data(), n, sampleRate);
        // Both wet chunks are finished before an output sample is written, which lets the outputs
        // share the input buffers.
        for (int32_t i = 0; i < n; ++i)
            image.place (wet[0][size_t (i)], wet[1][size_t (i)], in0[i], in1[i], out0[i], out1[i]);
    });
}
} // namespace DSPLib
