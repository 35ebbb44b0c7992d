#pragma once

#include "ModulationLfo.h"

#include <cstdint>

namespace DSPLib
{
/** The knob laws the pro choruses share (choices sent as n × 0.001). Any thread. */
struct ProChorusLaws
{
    /** 1 to 4 taps. */
    static int32_t tapCount (float value);
    /** Cosine, triangle, square, slow-rise ramp, fast-rise ramp. */
    static LfoShape shape (float value);
    /** Free: 9.92 t(v) + 0.08 Hz on the default taper; synced (sync 0.5 or above): one period per
        note value at bpm. */
    static float rate (float value, float sync, float bpm);
    /** Swing in samples: up to 2 ms. */
    static float depthSamples (float value, float sampleRate);
};
} // namespace DSPLib
