#pragma once

#include <cmath>

namespace DSPLib
{
/** The delay time's glide: once per sample the current delay moves a fixed fraction k of the way to
    the target (plus an offset such as the tape flutter), in double precision and stored as float,
    and lands exactly on the target once it is within epsilon of it (or, when landOnStall is set,
    once a step no longer moves the float). With an offset the delay settles near target + offset
    and lands only when it passes within epsilon of the target. Without landOnStall the step is
    formed in single precision and a long delay rests where the float stops moving, short of the
    target by about k⁻¹ half-steps of the float: the pedal-designer delays were voiced with that
    fractional rest. */
struct DelayGlide
{
    float current = 0.0f;
    float target = 0.0f;
    float k = 0.01f;
    float epsilon = 0.0001f;
    bool landOnStall = true;

    /** Audio thread: one sample's step; returns the new current delay. */
    float step (float offset = 0.0f)
    {
        const float goal = target + offset;
        if (! landOnStall)
        {
            current += (goal - current) * k;
            if (std::fabs (target - current) < epsilon)
                current = target;
            return current;
        }
        const float next = float (double (current) + (double (goal) - double (current)) * double (k));
        // Near the goal a step smaller than half a float step rounds back to where it was: there
        // the glide has landed (dozens of steps short of the goal otherwise).
        current = next == current ? goal : next;
        if (std::fabs (target - current) < epsilon)
            current = target;
        return current;
    }

    /** Jumps to the target (construction, where a class starts settled). */
    void settle() { current = target; }
};
} // namespace DSPLib
