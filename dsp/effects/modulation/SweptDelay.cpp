/*
 * Runs a modulated delay line one sample at a time. glide() moves the shared values towards their
 * targets, and tick() turns them into a delay, feeds the line and mixes the output. Only
 * runLeading() glides, so a following pass in the same block must come after it, or it would sweep
 * on the values of the block before.
 */
#include "SweptDelay.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kTwoPi = 6.2831855f;
}

void SweptDelay::glide()
{
    Glide::step (current.rate, target.rate, Glide::kRate);
    if (design.glidesMix)
        Glide::step (current.mix, target.mix, Glide::kRate);
    else
        current.mix = target.mix;
    if (design.depthSnap > 0.0f)
        Glide::stepAndSnap (current.depth, target.depth, Glide::kDepth, design.depthSnap);
    else
        Glide::step (current.depth, target.depth, Glide::kDepth);
    if (design.glidesCentre)
        Glide::stepAndSnap (current.centre, target.centre, Glide::kDepth, design.depthSnap);
    else
        current.centre = target.centre;
}

float SweptDelay::tick (Channel& channel, float x, float sweepSign, float sampleRate)
{
    // At 1 Hz and 48000 Hz a counter of 12000 gives cos(π/2) = 0, so the delay is the bare centre;
    // with sweepSign 1, 24000 gives centre − depth.
    const float sweep = std::cos (current.rate * kTwoPi * float (channel.counter.getPhase()) / sampleRate);
    channel.delay = sweep * current.depth * sweepSign + current.centre;
    channel.counter.advance (current.rate, sampleRate);
    const float position = channel.line.positionFor (channel.delay);
    // A non-finite sample is recorded as silence, so the loop through the line never holds one.
    const float recorded = feedback * channel.last + x;
    channel.line.write (std::isfinite (recorded) ? recorded : 0.0f);
    // Kept without the feedback gain, which is applied when the next sample is recorded.
    channel.last = channel.line.readAt (position);
    return x + polarity * current.mix * channel.last;
}

void SweptDelay::runLeading (Channel& channel, const float* in, float* out, int32_t n, float sampleRate)
{
    for (int32_t i = 0; i < n; ++i)
    {
        glide();
        out[i] = tick (channel, in[i], 1.0f, sampleRate);
    }
}

void SweptDelay::runFollowing (Channel& channel, const float* in, float* out, int32_t n, float sampleRate, float sweepSign)
{
    for (int32_t i = 0; i < n; ++i)
        out[i] = tick (channel, in[i], sweepSign, sampleRate);
}
} // namespace DSPLib
