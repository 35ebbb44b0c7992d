#pragma once

#include <algorithm>
#include <cstdint>

namespace DSPLib
{
/** Steps counted across blocks: run (n, step, body) calls step () at every multiple of the step
    length in the stream and body (offset, count) for the samples between, so what happens once per
    step (a flutter draw, a sweep position) happens at the same samples whatever block sizes the host
    uses. Audio thread only. */
class StepClock
{
public:
    /** The step of the tape flutter and the filter sweep: the block length those voicings were made
        with, so a step is one of their blocks. */
    static constexpr int32_t kVoicingStep = 512;

    template <typename Step, typename Body>
    void run (int32_t numSamples, Step&& step, Body&& body)
    {
        int32_t done = 0;
        while (done < numSamples)
        {
            if (position == 0)
                step();
            const int32_t n = std::min (numSamples - done, kVoicingStep - position);
            body (done, n);
            done += n;
            position = (position + n) % kVoicingStep;
        }
    }

    /** The next sample starts a step. */
    void restart() { position = 0; }

private:
    int32_t position = 0;
};
} // namespace DSPLib
