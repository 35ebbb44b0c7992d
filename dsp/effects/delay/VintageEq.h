#pragma once

#include "framework/FiltBiQuad.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The colour of the vintage echoes: four sections in series over the echo block. The standard
    voicing is a high-pass at 80 Hz (Q 1.24), a dip of −4.05 dB at 251 Hz (Q 1), a lift of
    +1.92 dB at 774 Hz (Q 0.38) and a dip of −2.69 dB at 1600 Hz (Q 1); the darker voicing has its
    high-pass at 100 Hz (Q 1), the same two middle peaks, and a low-pass at 4000 Hz (Q 1) in
    place of the 1600 Hz dip. Every frequency stays below Nyquist at any rate. */
class VintageEq
{
public:
    enum class Voicing
    {
        standard,
        dark
    };

    /** Not while processing: designs the voicing for a rate; the state stays. */
    void design (Voicing voicing, float sampleRate);
    /** Audio thread: in place allowed. */
    void process (const float* in, float* out, int32_t n);
    void reset();

private:
    std::array<FiltBiQuad, 4> sections;
};
} // namespace DSPLib
