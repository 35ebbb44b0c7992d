#pragma once

#include "effects/delay/DelayLine.h"

#include <cstdint>

namespace DSPLib
{
/** A pre-delay whose length glides to its target (a one-pole of 0.01 per sample, a time constant
    of 100 samples, snapping when within 0.0001 or when a step no longer moves it), read between
    samples with linear interpolation; 0 passes the input through. The memory holds 100 ms at
    192 kHz. Audio thread, except construction. */
class GlidingPreDelay
{
public:
    static constexpr int32_t kLength = 19202;
    static constexpr float kLongestDelay = float (kLength - 2);

    GlidingPreDelay() : line (kLength) {}

    /** Audio thread: the delay to glide to, in samples (held to the memory). */
    void setTarget (float samples) { target = std::min (std::max (samples, 0.0f), kLongestDelay); }
    /** Audio thread: a silent memory; the delay stays. */
    void clear() { line.clear(); }
    /** Audio thread: n samples; in and out may be the same array. */
    void process (const float* in, float* out, int32_t n);

    float getDelay() const { return delay; }
    float getTarget() const { return target; }

private:
    DelayLine line;
    float delay = 0.0f;
    float target = 0.0f;
};
} // namespace DSPLib
