#pragma once

#include "Glide.h"
#include "ModulatedDelayLine.h"
#include "ModulationLfo.h"

#include <cstdint>

namespace DSPLib
{
/** The core of the flangers and the single-line choruses: per channel a delay line read at
    centre ± cos(2π·rate·k/fs)·depth samples on a whole-period LFO counter. Each sample the read
    position is taken, the input (plus the fed-back last read, for the flangers) is written, and
    the line is read after the write, so a delay of 0 reads the sample just written; the output is
    x + polarity·mix·read. Channel 0 glides rate, mix, depth (and, where a model does, the centre)
    every sample; channel 1 then runs its own line and counter on the values channel 0 left at the
    end of the block, its sweep in step or mirrored. Every read goes through the kit line's wrapped
    index; a non-finite sample is recorded as silence. Audio thread, except the settings, which the owner writes from applyParameter. */
class SweptDelay
{
public:
    /** The glided quantities: rate in Hz, mix, depth and centre in samples. */
    struct Values
    {
        float rate = 0.08f;
        float mix = 0.0f;
        float depth = 0.0f;
        float centre = 0.0f;
    };

    /** How a model glides and feeds back. */
    struct Design
    {
        bool glidesMix = true;
        bool glidesCentre = false;
        /** The depth (and a glided centre) lands on its target within this many samples; 0: never. */
        float depthSnap = 0.0f;
    };

    /** One channel: its line, LFO counter and last read (fed back). */
    struct Channel
    {
        explicit Channel (int32_t length) : line (length) {}
        ModulatedDelayLine line;
        LfoCounter counter;
        float last = 0.0f;
        /** The delay of the latest sample, for inspection. */
        float delay = 0.0f;
    };

    explicit SweptDelay (Design d) : design (d) {}

    Values current;
    Values target;
    float feedback = 0.0f;
    /** +1 adds the delayed signal, −1 subtracts it. */
    float polarity = 1.0f;

    /** Audio thread: channel 0's pass, gliding every sample. */
    void runLeading (Channel& channel, const float* in, float* out, int32_t n, float sampleRate);
    /** Audio thread: a further channel's pass on the values channel 0 left; sweepSign −1 mirrors
        the sweep. */
    void runFollowing (Channel& channel, const float* in, float* out, int32_t n, float sampleRate, float sweepSign);

    /** Jumps every glided value to its target. */
    void settle() { current = target; }

private:
    void glide();
    float tick (Channel& channel, float x, float sweepSign, float sampleRate);

    const Design design;
};
} // namespace DSPLib
