#pragma once

#include <cstdint>

namespace DSPLib
{
/** A knob-to-gain law and the gain smoothed per sample towards it.

    Laws by type (x = knob 0..1; gain at x = 1 in brackets):
    1: audio taper, slow start (0.97430);  4: fast rise (0.99982);  5: gentle rise (1.00090);
    6: linear (1);  any other type: the default taper (0.99881).
    Types 1, 4 and 5 are evaluated in double precision and rounded to float, the default in single
    precision. Models also use the laws directly as frequency and level curves. */
struct KnobTaper
{
    float target = 0.0f;
    float current = 0.0f;
    int32_t type = 0;

    /** Zero target, gain and type: the state of construction. */
    void reset() { *this = KnobTaper(); }
    /** Stores the law; it shapes the gain from the next setValue on. */
    void setType (int32_t t) { type = t; }
    /** Sets the target gain by the current law. */
    void setValue (float x) { target = gainFor (type, x); }
    /** Per sample: current = target·0.002 + current·0.998, out = in·current. In place allowed. */
    void process (const float* in, float* out, uint32_t n);

    /** The target gain of a law at knob x. */
    static float gainFor (int32_t type, float x);
    static double type1Law (double x);
    static double type4Law (double x);
    static double type5Law (double x);
    static float defaultLaw (float x);
};
} // namespace DSPLib
