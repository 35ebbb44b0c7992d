#pragma once

#include "DelayGlide.h"
#include "DelayLine.h"
#include "DelayModulation.h"

namespace DSPLib
{
/** The read of every line of the pedal-designer delays (the main, the stereo and the tape-head
    lines): per sample the delay glides towards its target, the sample is recorded, the
    modulation moves on, and the line is read, interpolated, at the glided delay plus the
    modulation. So a settled delay D with no modulation returns the input of D − 1 samples
    earlier. The memory's bound rule keeps every read inside it. Audio thread. */
struct ModulatedLineRead
{
    /** The owner sets k and epsilon; the glide stays where the float stops moving. */
    DelayGlide glide { 0.0f, 0.0f, 0.01f, 0.0001f, false };

    /** Audio thread: one sample of one line with its own modulation; returns the read. */
    float step (DelayLine& line, float recorded, DelayModulation& modulation, float depthTarget, float rateTarget,
                float sampleRate)
    {
        const float delay = glide.step();
        line.write (recorded);
        return line.readInterpolated (delay + modulation.next (depthTarget, rateTarget, sampleRate));
    }

    /** Audio thread: the glide's step, for owners that record and read several lines at one delay
        or under one shared modulation (the order is then theirs: glide, write, modulation, read). */
    float glideStep() { return glide.step(); }

    /** After the write: the line at the glided delay plus offset. */
    float read (const DelayLine& line, float offset) const { return line.readInterpolated (glide.current + offset); }
};
} // namespace DSPLib
