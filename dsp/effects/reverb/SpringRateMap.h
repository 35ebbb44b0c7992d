#pragma once

namespace DSPLib
{
/** Moves a fixed second-order design made at one rate to another rate with the same pole and zero
    frequencies and bandwidths (angles scaled by the rate ratio, radii raised to the inverse
    ratio), then matches the gain at 0 Hz. Angles that would pass Nyquist stay just below it. A
    design at its own rate comes back unchanged. Any thread, no state. */
struct SpringRateMap
{
    double b0, b1, b2, a1, a2;

    static SpringRateMap map (const SpringRateMap& design, double designRate, double rate);
};
} // namespace DSPLib
