/*
 * Renders one voice by shifting the source, scaling it and low-passing the result. A block at
 * level 0 takes a short path that writes zeros and notes the silence, and the next sounding block
 * then clears the filter first.
 */
#include "OctaverVoice.h"

#include "framework/SampleRate.h"

#include <algorithm>

namespace DSPLib
{
void OctaverVoice::prepare (float sampleRate, double octaves)
{
    shifter.prepare (sampleRate, octaves, { octaves, octaves }, 50, 25, 10);
}

void OctaverVoice::designLowpass (float hz, float q, float sampleRate)
{
    lowpass.setLowpass (0.0f, belowNyquist (hz, sampleRate), q, sampleRate);
}

void OctaverVoice::render (const float* source, float* out, int32_t n)
{
    // The negated test also sends a NaN level down the silent path.
    if (! (level > 0.0f))
    {
        // Only marks the shifter as unfed; its next process call drops the queued audio.
        shifter.skip();
        sounding = false;
        std::fill (out, out + n, 0.0f);
        return;
    }
    if (! sounding)
        lowpass.reset(); // what it rang with before the voice fell silent is gone
    sounding = true;
    shifter.process (source, out, n, Undelivered::silence);
    for (int32_t i = 0; i < n; ++i)
        out[i] *= level;
    lowpass.process (out, out, uint32_t (n));
}

void OctaverVoice::reset()
{
    shifter.reset();
    lowpass.reset();
    sounding = false;
}
} // namespace DSPLib
