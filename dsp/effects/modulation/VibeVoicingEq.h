#pragma once

#include "framework/FiltBiQuad.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The voicing of the vibes and of the pedal chorus's effect path, for one channel: a high-pass
    at 80 Hz (Q 1.24), a -4.05 dB dip at 251 Hz (Q 1), a broad +1.92 dB lift at 774 Hz (Q 0.38)
    and a -2.69 dB dip at 1600 Hz (Q 1), in series. */
class VibeVoicingEq
{
public:
    /** Not while processing: designs the four sections for sampleRate (state kept). */
    void design (float sampleRate);
    /** Audio thread: filters n samples; in place allowed. */
    void process (const float* in, float* out, int32_t n);
    /** Audio thread: clears the four states. */
    void reset();

private:
    std::array<FiltBiQuad, 4> sections;
};
} // namespace DSPLib
