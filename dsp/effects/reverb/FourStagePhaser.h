#pragma once

#include <array>
#include <cstdint>

namespace DSPLib
{
/** Four first-order all-pass stages in series with one LFO-swept coefficient and feedback from the
    last output: the sweep of the phased ambient voicing. Never allocates. */
class FourStagePhaser
{
public:
    /** Not while processing: the LFO's rate; zeroes the stages. */
    void prepare (float rate);
    /** Audio thread: zeroes every stage and the feedback. */
    void reset();
    /** Audio thread: n samples in place. */
    void process (float* samples, int32_t n);

private:
    struct Stage
    {
        double previousIn = 0.0;
        double previousOut = 0.0;
    };

    std::array<Stage, 4> stages {};
    int32_t phase = 0;
    float rate = 44100.0f;
    float lastOutput = 0.0f;
};
} // namespace DSPLib
