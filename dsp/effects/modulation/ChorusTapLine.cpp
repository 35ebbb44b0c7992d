/*
 * Sums up to four modulated taps of one delay line. For each sample, step moves rate and depth
 * toward their targets (gliding version only), reads the taps, then advances the LFO and stores
 * the input. The setters clamp tap count and delays, so the loop can index without checks.
 */
#include "ChorusTapLine.h"

#include "Glide.h"

#include <algorithm>

namespace DSPLib
{
void ChorusTapLine::setTapDelay (int32_t k, float samples)
{
    if (k < 0 || k >= kMaxTaps)
        return;
    // The comparison turns NaN into 0; clamp alone would let it through.
    tapDelays[size_t (k)] = std::clamp (samples > 0.0f ? samples : 0.0f, 0.0f, float (kLineLength - 1));
}

void ChorusTapLine::setTapCount (int32_t n)
{
    tapCount = std::clamp (n, 1, kMaxTaps);
}

template <bool glide>
void ChorusTapLine::step (const float* in, float* wet, int32_t n, float sampleRate)
{
    constexpr float kLongest = float (kLineLength - 1);
    for (int32_t i = 0; i < n; ++i)
    {
        if constexpr (glide)
        {
            Glide::step (rate, rateTarget, Glide::kRate);
            Glide::step (depth, depthTarget, Glide::kDepth);
        }
        const float swing = polarity * lfo.value (shape, rate, sampleRate) * depth;
        double sum = 0.0;
        for (int32_t k = 0; k < tapCount; ++k)
        {
            // With a swing of 10, taps at 100 and 200 samples are read at 110 and 190.
            const float offset = (k & 1) == 0 ? swing : -swing;
            // A swing wider than the tap delay would otherwise ask for a negative delay.
            const float delay = std::clamp (tapDelays[size_t (k)] + offset, 0.0f, kLongest);
            sum += double (line.readAt (line.positionFor (delay)));
        }
        wet[i] = float (sum);
        lfo.advance (rate, sampleRate);
        line.write (in[i]);
    }
}

// run and runHeld are inline in the header while the body of step is here, so both versions must
// be instantiated for other source files to link.
template void ChorusTapLine::step<true> (const float*, float*, int32_t, float);
template void ChorusTapLine::step<false> (const float*, float*, int32_t, float);
} // namespace DSPLib
