/*
 * Runs the shared shifter as a mono voice, in place and in pieces of at most kMaxBlock. The
 * fedLastBlock flag ties the calls together: prepare, skip and reset drop it, and the next process
 * call then empties the shifter before feeding it.
 */
#include "PitchVoice.h"

#include <algorithm>

namespace DSPLib
{
void PitchVoice::prepare (float sampleRate, double octaves, PitchShifter::Range range, int32_t sequenceMs,
                          int32_t seekWindowMs, int32_t overlapMs)
{
    const PitchShifter::Settings settings { true, true, sequenceMs, seekWindowMs, overlapMs };
    shifter.prepare (sampleRate, 1, octaves, kMaxBlock, settings, range);
    fedLastBlock = false;
}

int32_t PitchVoice::process (const float* in, float* out, int32_t n, Undelivered fill)
{
    if (! fedLastBlock)
        shifter.clear();
    fedLastBlock = true;
    if (in != out)
        std::copy (in, in + n, out);
    int32_t delivered = 0;
    for (int32_t done = 0; done < n; done += kMaxBlock)
    {
        const int32_t piece = std::min (kMaxBlock, n - done);
        float* x = out + done;
        // Delivered samples sit at the front of the piece: with 100 of 256 delivered, positions
        // 100 to 255 are the ones to fill.
        const int32_t got = shifter.process (x, piece);
        // Undelivered positions still hold the voice's input: the dry fill keeps it.
        if (fill == Undelivered::silence)
            std::fill (x + got, x + piece, 0.0f);
        delivered += got;
    }
    return delivered;
}

void PitchVoice::reset()
{
    shifter.clear();
    fedLastBlock = false;
}
} // namespace DSPLib
