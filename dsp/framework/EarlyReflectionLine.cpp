/*
 * Recirculates early reflections through one delay line: the block loops feed samples singly to
 * tick, which reads the taps and then advances the write position that later blocks continue from.
 */
#include "EarlyReflectionLine.h"

#include <algorithm>

namespace DSPLib
{
EarlyReflectionLine::Delays EarlyReflectionLine::delaysScaledTo (float rate)
{
    Delays scaled {};
    for (int k = 0; k < kNumTaps; ++k)
    {
        const float product = rate * float (kFixedDelays[size_t (k)]);
        // The cast truncates: at 48000 Hz a delay of 43 gives 46.8 and becomes 46.
        scaled[size_t (k)] = static_cast<int32_t> (double (product) / kFixedDelayRate);
    }
    return scaled;
}

void EarlyReflectionLine::setDelays (const Delays& newDelays)
{
    // The range lets tick wrap with a single addition; at 192000 Hz, 517 scales to 2250 and is
    // held to 2047.
    for (int k = 0; k < kNumTaps; ++k)
        delays[size_t (k)] = std::clamp (newDelays[size_t (k)], int32_t (0), kLength - 1);
}

void EarlyReflectionLine::clear()
{
    line.fill (0.0f);
}

void EarlyReflectionLine::restart()
{
    clear();
    writeIndex = 0;
}

void EarlyReflectionLine::process (const float* in, float* early, int32_t n, double feedback)
{
    for (int32_t i = 0; i < n; ++i)
        early[i] = tick (double (in[i]), feedback);
}

void EarlyReflectionLine::processMean (const float* left, const float* right, float* early, int32_t n, double feedback)
{
    for (int32_t i = 0; i < n; ++i)
        early[i] = tick ((double (left[i]) + double (right[i])) * 0.5, feedback);
}
} // namespace DSPLib
