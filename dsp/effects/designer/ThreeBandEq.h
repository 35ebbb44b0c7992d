#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/SampleRate.h"

#include <cstdint>

namespace DSPLib
{
/** The three-band EQ that follows a loaded response in the cabinet combiner and the tone-matching
    block: a low shelf at 150 Hz and a high shelf at 5000 Hz (slope argument 0.7) and a peak at
    2000 Hz (Q 0.7), each −15 … +15 dB over its knob, run in that order. At low rates a frequency
    stops at 0.45 of the rate (belowNyquist).

    Threads: the owner's audio thread (or while it does not process); nothing allocates. */
class ThreeBandEq
{
public:
    /** 30·x − 15 dB. */
    static float gainDb (float x) { return 30.0f * x - 15.0f; }
    /** The blocks' level law on the same scale: 10^((30·x − 15) / 20), a float power. */
    static float level (float x);

    void setLow (float x, float sampleRate);
    void setMid (float x, float sampleRate);
    void setHigh (float x, float sampleRate);
    /** Low shelf, peak and high shelf, in place. */
    void process (float* buffer, uint32_t n);
    /** Clears the three states; the designs stay. */
    void reset();

private:
    FiltBiQuad lowShelf;
    FiltBiQuad peak;
    FiltBiQuad highShelf;
};
} // namespace DSPLib
