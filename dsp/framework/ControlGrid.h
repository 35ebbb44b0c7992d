#pragma once

#include <algorithm>
#include <cstdint>

namespace DSPLib
{
/** A fixed grid of control steps across the stream: smoothers that move a fraction of the way per
    step advance once every kStep samples, counted across blocks, so that settling takes the same
    time and gives the same samples whatever block sizes the host uses.

    run splits a block at the grid points: step () runs at every grid point, then body (offset, n)
    processes the samples up to the next one. Audio thread only. */
class ControlGrid
{
public:
    /** Samples per control step. The per-step figures of the smoothers (a fraction of the way per
        step) are their figures per block of this size. */
    static constexpr int32_t kStep = 64;

    template <typename Step, typename Body>
    void run (int32_t numSamples, Step&& step, Body&& body)
    {
        int32_t done = 0;
        while (done < numSamples)
        {
            if (position == 0)
                step();
            const int32_t n = std::min (numSamples - done, kStep - position);
            body (done, n);
            done += n;
            position = (position + n) % kStep;
        }
    }

    /** The next sample starts a step (after reset or a rate change). */
    void restart() { position = 0; }

private:
    int32_t position = 0;
};
} // namespace DSPLib
