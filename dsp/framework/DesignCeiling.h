#pragma once

#include <cmath>

namespace DSPLib
{
/** The share of the rate a user-set biquad frequency is designed at most: a cookbook peak or
    shelf degenerates at Nyquist and turns unstable past it, while 0.49 keeps every design sound at
    any rate and leaves every frequency up to 21.6 kHz untouched at 44.1 kHz. */
inline constexpr float kDesignCeilingShare = 0.49f;

/** The frequency a second-order section is designed at: hz, held to share × the rate. The one rule
    behind every frequency limit of the library (belowNyquist is this with a lower share).
    Any thread; pure. */
inline float designCeiling (float hz, float sampleRate, float share = kDesignCeilingShare)
{
    return std::fmin (hz, sampleRate * share);
}
} // namespace DSPLib
