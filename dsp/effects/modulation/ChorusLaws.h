#pragma once

#include "framework/KnobTaper.h"

#include <cstdint>

namespace DSPLib
{
/** The laws of the single-line choruses: the tapered rate (0.08 to 9.99 Hz, double precision
    stored as float), the depth of up to 2 ms in samples (single precision), the 2.1 ms centre and
    the line length. */
struct ChorusLaws
{
    static constexpr int32_t kLineLength = 10000;
    static float taperedRate (float v) { return float (double (KnobTaper::defaultLaw (v)) * 9.92 + 0.08); }
    static float depthSamples (float v, float rate) { return rate * 0.002f * v; }
    static float centreSamples (float rate) { return float (0.0021 * double (rate)); }
};
} // namespace DSPLib
