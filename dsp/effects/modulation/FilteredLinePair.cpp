/*
 * Runs two chorus lines whose wet signals are filtered before they meet the dry signal. process
 * works chunk by chunk: runLine fills a line's own wet buffer and filters it in place, then the
 * image mixes it with the untouched input. Filter state carries over from chunk to chunk, so
 * chunks must be run in order.
 */
#include "FilteredLinePair.h"

#include <algorithm>

namespace DSPLib
{
void FilteredLinePair::runLine (Line& line, const float* in, int32_t n, float sampleRate)
{
    line.taps.run (in, line.wet.data(), n, sampleRate);
    line.first.processHighPrecision (line.wet.data(), line.wet.data(), uint32_t (n));
    line.second.processHighPrecision (line.wet.data(), line.wet.data(), uint32_t (n));
}

void FilteredLinePair::process (const ProcessBlock& part, const StereoImage& image, float sampleRate)
{
    // Channels beyond the second are neither read nor written.
    const int32_t count = std::min (part.numChannels, 2);
    if (count < 1)
        return;
    forEachChunk (part.numSamples, [&] (int32_t offset, int32_t n) {
        const float* in0 = part.in[0] + offset;
        float* out0 = part.out[0] + offset;
        Line& a = lines[0];
        runLine (a, in0, n, sampleRate);
        if (count == 1)
        {
            for (int32_t i = 0; i < n; ++i)
                out0[i] = image.placeMono (a.wet[size_t (i)], in0[i]);
            return;
        }
        const float* in1 = part.in[1] + offset;
        float* out1 = part.out[1] + offset;
        Line& b = lines[1];
        runLine (b, in1, n, sampleRate);
        // The output is written only after both lines have read this chunk, so in-place blocks
        // still feed line B its dry input.
        for (int32_t i = 0; i < n; ++i)
            image.place (a.wet[size_t (i)], b.wet[size_t (i)], in0[i], in1[i], out0[i], out1[i]);
    });
}

void FilteredLinePair::clearLines()
{
    // The filter states stay as they are here; reset is the call that clears them.
    for (Line& line : lines)
        line.taps.clear();
}

void FilteredLinePair::reset()
{
    for (Line& line : lines)
    {
        // Unlike clearLines, this keeps the write position.
        line.taps.clearSamples();
        line.first.reset();
        line.second.reset();
    }
}
} // namespace DSPLib
