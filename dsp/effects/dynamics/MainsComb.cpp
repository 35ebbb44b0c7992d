/*
 * Runs a feedforward comb over a ring buffer: process stores each input sample at the write index
 * and subtracts the scaled sample one period behind it, so prepare must size the ring first.
 */
#include "MainsComb.h"

#include <algorithm>

namespace DSPLib
{
void MainsComb::prepare (float sampleRate, float mainsHz)
{
    rate = sampleRate;
    // One more sample than the longest period (40 Hz would still fit) at every rate.
    length = std::max (int32_t (sampleRate * 0.5f), int32_t (sampleRate / 40.0f) + 1);
    history.release();
    history.resize (length);
    setMains (mainsHz);
}

void MainsComb::setMains (float mainsHz)
{
    // At 44100 Hz and 50 Hz this gives 882 samples; the cap keeps the write index inside the ring.
    period = std::min (int32_t (rate / mainsHz), length - 1);
    readPosition = 0;
    writePosition = period;
}

void MainsComb::clear()
{
    float* data = history.getData();
    std::fill (data, data + length, 0.0f);
}

void MainsComb::process (const float* in, float* out, uint32_t n)
{
    float* data = history.getData();
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        data[writePosition] = x;
        out[i] = x - depth * data[readPosition];
        if (++writePosition == length)
            writePosition = 0;
        if (++readPosition == length)
            readPosition = 0;
    }
}
} // namespace DSPLib
