#pragma once

#include "DelayGlide.h"
#include "DelayLine.h"

namespace DSPLib
{
/** The loop most delays are built on: per sample the delay glides, the input plus the last echo
    times the feedback is recorded, and the next echo is read at the delay (interpolated). Classes
    that filter the fed-back echo change `last` between samples. */
struct RecirculatingLine
{
    DelayLine line;
    DelayGlide glide;
    float last = 0.0f;

    /** Audio thread: one sample; glideOffset moves the delay's settling point (the flutter),
        readOffset only this read (a modulation). Returns the echo. */
    float step (float input, float feedback, float glideOffset = 0.0f, float readOffset = 0.0f)
    {
        const float d = glide.step (glideOffset);
        line.write (last * feedback + input);
        last = line.readInterpolated (d + readOffset);
        return last;
    }

    /** Silent memory and loop; the delay and the write index stay. */
    void clear()
    {
        line.clear();
        last = 0.0f;
    }
};
} // namespace DSPLib
