#pragma once

#include <cstdint>

namespace DSPLib
{
/** The random tape flutter: each draw is an offset in samples, uniform in [lo, hi), from a seedable
    pseudo-random integer of 0..32767. The range is in samples at every rate, as the tape voicings
    were made. Audio thread, except setRange and seed while not processing. */
class Flutter
{
public:
    /** A range of 0 to 0 turns the flutter off (every draw is 0). */
    void setRange (float lowest, float highest)
    {
        lo = lowest;
        hi = highest;
    }
    void seed (uint32_t value) { state = value; }

    /** Audio thread: the next offset, lo + (hi − lo) × r / 32768. */
    float draw();

    float getLowest() const { return lo; }
    float getHighest() const { return hi; }

private:
    float lo = 0.0f;
    float hi = 0.0f;
    uint32_t state = 1;
};
} // namespace DSPLib
