#pragma once

namespace DSPLib
{
/** The knob laws the flangers and single-line choruses share (double precision, stored as float). */
struct FlangerLaws
{
    /** 0.08 to 10 Hz, linear. */
    static float wideRate (float v) { return float (9.92 * double (v) + 0.08); }
    /** 0.1 to 5 Hz, linear. */
    static float narrowRate (float v) { return float (4.9 * double (v) + 0.1); }
    /** A depth of `seconds` at full knob, in samples at rate. */
    static float depthSamples (float v, float seconds, float rate) { return rate * seconds * v; }
};
} // namespace DSPLib
