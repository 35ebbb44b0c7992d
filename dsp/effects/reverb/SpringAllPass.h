#pragma once

#include <cstdint>

namespace DSPLib
{
/** One second-order recursive section in double precision. The owner writes the five coefficients
    directly (a0 = 1); loaded with b0 = a2, b1 = a1, b2 = 1 it is an allpass of unit magnitude.
    No rate, no parameters: a plain object that never allocates. Audio thread (its owner's). */
class sprAllPass
{
public:
    /** Audio thread: one sample through the section. */
    double tick (double in)
    {
        y = b0 * in + b1 * x1 + b2 * x2 - (a1 * y1 + a2 * y2);
        x = in;
        x2 = x1;
        x1 = in;
        y2 = y1;
        y1 = y;
        return y;
    }
    /** Audio thread: the same as tick. */
    double process (double in) { return tick (in); }
    /** Audio thread: zeroes the six history values; the coefficients stay. */
    void clearState() { x = x1 = x2 = y = y1 = y2 = 0.0; }
    /** Not while processing: loads an allpass from its two feedback coefficients. */
    void setAllpass (double feedback1, double feedback2)
    {
        a1 = feedback1;
        a2 = feedback2;
        b0 = feedback2;
        b1 = feedback1;
        b2 = 1.0;
    }

    double x = 0.0, x1 = 0.0, x2 = 0.0;
    double y = 0.0, y1 = 0.0, y2 = 0.0;
    double a1 = 0.0, a2 = 0.0;
    double b0 = 1.0, b1 = 0.0, b2 = 0.0;
};

/** The section as the spring core runs it: a block of floats, widened to double per sample. */
class sprAllPassLive : public sprAllPass
{
public:
    /** Audio thread: n samples; in and out may be the same buffer. */
    void processBlock (const float* in, float* out, int32_t n)
    {
        for (int32_t i = 0; i < n; ++i)
            out[i] = float (tick (double (in[i])));
    }
};
} // namespace DSPLib
