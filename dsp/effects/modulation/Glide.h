#pragma once

#include <cmath>

namespace DSPLib
{
/** Per-sample glides of the modulation effects: a value moves a fixed share of its remaining
    distance every sample, the step formed in double precision and the result stored as a float,
    so that a glide ends on the same float whatever the block sizes. */
struct Glide
{
    /** Rate and mix targets: 1 % per sample (90 % of a step in 230 samples). */
    static constexpr double kRate = 0.01;
    /** Delay depths and centres: 0.05 % per sample, slow enough that a depth change does not
        pitch-bend audibly. */
    static constexpr double kDepth = 0.0005;

    /** Audio thread: one step of current towards target by share. */
    static void step (float& current, float target, double share)
    {
        current = float (double (current) + (double (target) - double (current)) * share);
    }

    /** The same, landing on the target once it is nearer than snap (the depth glides of vibrators
        and flangers). */
    static void stepAndSnap (float& current, float target, double share, float snap)
    {
        step (current, target, share);
        if (std::fabs (target - current) < snap)
            current = target;
    }
};
} // namespace DSPLib
