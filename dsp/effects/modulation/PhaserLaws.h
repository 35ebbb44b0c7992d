#pragma once

#include <cstdint>

namespace DSPLib
{
/** The knob laws the phasers and vibes share, each formed in double precision and stored as float. */
struct PhaserLaws
{
    /** The fed-back gain: 0.25 to 0.85. */
    static float feedback (float v) { return float (0.6 * double (v) + 0.25); }
    /** The sweep's span: −0.1 to −0.35. */
    static float span (float v) { return float (-0.1 - 0.25 * double (v)); }
    /** The linear rate: 0.1 to 5 Hz. */
    static float linearRate (float v) { return float (4.9 * double (v) + 0.1); }
};
} // namespace DSPLib
