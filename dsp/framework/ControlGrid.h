#pragma once

#include <algorithm>
#include <cstdint>

namespace DSPLib
{
/** A fixed grid of control steps across the stream: what happens once per step (a smoother moving
    a fraction of the way, a flutter draw, a sweep position) happens every step length samples,
    counted across blocks, so that it takes the same time and gives the same samples whatever block
    sizes the host uses.

    run splits a block at the grid points: step () runs at every grid point, then body (offset, n)
    processes the samples up to the next one. Audio thread only. */
class ControlGrid
{
public:
    /** Samples per control step of the smoothers. Their per-step figures (a fraction of the way
        per step) are their figures per block of this size. */
    static constexpr int32_t kStep = 64;
    /** The step of the tape flutter and the filter sweep of the delays: the block length those
        voicings were made with, so a step is one of their blocks. */
    static constexpr int32_t kVoicingStep = 512;

    /** A grid of stepLength samples (at least 1). */
    explicit constexpr ControlGrid (int32_t stepLength = kStep) : step (std::max (stepLength, int32_t (1))) {}

    template <typename Step, typename Body>
    void run (int32_t numSamples, Step&& onStep, Body&& body)
    {
        int32_t done = 0;
        while (done < numSamples)
        {
            if (position == 0)
                onStep();
            const int32_t n = std::min (numSamples - done, step - position);
            body (done, n);
            done += n;
            position = (position + n) % step;
        }
    }

    /** The next sample starts a step (after reset or a rate change). */
    void restart() { position = 0; }

    int32_t getStep() const { return step; }

private:
    int32_t step;
    int32_t position = 0;
};
} // namespace DSPLib
