/*
 * Delays each sample by a length that a cosine LFO sweeps and averages it with the undelayed
 * input. prepare() has to come first, since it derives the delays from the rate; process() then
 * carries depth, LFO phase and write position from block to block. At 44.1 kHz the full sweep runs
 * from about 66 to 119 samples.
 */
#include "ChorusDelayLine.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr double kTwoPi = 6.283185307179586;
    constexpr float kLfoHz = 1.2f;
    constexpr float kBaseDelaySeconds = 0.0021f;
    constexpr float kDepthSeconds = 0.002f;
    constexpr float kDepthShare = 0.3f;
    // Per sample, the share of the way to the target depth.
    constexpr float kDepthGlide = 0.0005f;
} // namespace

void ChorusDelayLine::prepare (float sampleRate)
{
    rate = sampleRate;
    clear();
    writeIndex = 0;
    baseDelay = kBaseDelaySeconds * rate;
    targetDepth = kDepthSeconds * rate * kDepthShare;
}

void ChorusDelayLine::clear()
{
    line.fill (0.0f);
}

void ChorusDelayLine::process (float* samples, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
    {
        const float x = samples[i];
        depth += (targetDepth - depth) * kDepthGlide;
        const int32_t k = phase++;
        const float delay = float (std::cos (kTwoPi * double (kLfoHz) * double (k) / double (rate))) * depth + baseDelay;
        // Restarts after one whole cycle, 36750 samples at 44.1 kHz, so the cosine continues
        // without a jump.
        if (rate <= float (phase) * kLfoHz)
            phase = 0;

        float position = float (writeIndex) - delay;
        if (position < 0.0f)
            position += float (kLength);
        const auto j = static_cast<int32_t> (position);
        const float fraction = position - float (j);
        // A tiny negative position plus 10000 can round to exactly 10000 in float; that index
        // wraps to 0.
        const int32_t j0 = j < kLength ? j : 0;
        const int32_t j2 = j0 + 1 < kLength ? j0 + 1 : 0;

        line[size_t (writeIndex)] = x;
        if (++writeIndex == kLength)
            writeIndex = 0;
        samples[i] = (line[size_t (j0)] * (1.0f - fraction) + fraction * line[size_t (j2)]) * 0.5f + x * 0.5f;
    }
}
} // namespace DSPLib
