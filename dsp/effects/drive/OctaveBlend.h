#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/PitchShifter.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The octave path of the octave fuzz: the tone signal an octave up (through the shared pitch
    shifter, 40 ms sequences, 20 ms seek windows, 5 ms overlaps), band-limited to 150..3000 Hz and
    blended into the fuzz input at half weight each. Where the shifter has not delivered yet (its
    latency), the octave path carries the unshifted tone. */
class OctaveBlend
{
public:
    static constexpr uint32_t kMaxBlock = 256;

    /** Not while processing (allocates in the shifter): designs and primes for the rate. */
    void prepare (float sampleRate);

    /** Audio thread: n ≤ kMaxBlock. pitch = tone an octave up where the shifter delivered (the
        first positions, the count returned), tone itself in the positions after them. */
    int32_t shiftInto (const float* tone, float* pitch, uint32_t n);

    /** Audio thread: x (the tone, in place) = 0.5·x + 0.5·level·octave, in double. */
    void blend (float* x, uint32_t n, float level);

    /** Audio thread: empties the shifter and clears the filters. */
    void reset();

private:
    PitchShifter shifter;
    FiltBiQuad highpass, lowpass;
    std::array<float, kMaxBlock> pitch {};
};
} // namespace DSPLib
