#pragma once

#include "framework/FiltBiQuad.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** The stereo imaging engine: sums the bass below a split frequency to mono, scales the side and
    mid signals above it, can fold everything to mono, then pans, inverts and swaps the channels.

    The mid/side matrix is not normalised: a centred source comes out 3 dB louder (2 × 0.707), a
    source in one channel keeps 1.414 times its part above the split on its own side. The pan,
    phase, mono and width setters write trace lines through the trace sink. Audio thread (or not
    processing); nothing allocates. */
class StereoImagingDSP
{
public:
    /** Both pans in −1 … 1 (−1 fully left, +1 fully right), else ignored. */
    void setPan (float left, float right);
    void setPhaseInversion (bool left, bool right);
    void setMonoStereo (bool mono);
    /** w in 0 … 1: side gain −12 … +12 dB; above 0.5 the mid falls to 0.707 at 1. Else ignored. */
    void setStereoWidth (float w);
    void setSwapChannels (bool on) { swap = on; }
    /** Designs both bass low-passes (Q 3) at hz for the rate; 0 Hz turns the split off. */
    void setBassMonoFrequency (float hz, float sampleRate);
    /** Two channels of n samples; in and out may be the same buffers. */
    void process (const float* const* in, float* const* out, uint32_t n);
    /** Clears both bass low-pass states. */
    void reset();

    float getSideGain() const { return sideGain; }
    float getMidGain() const { return midGain; }

private:
    static constexpr uint32_t kChunk = 256;

    float leftPan = -1.0f;
    float rightPan = 1.0f;
    bool invertLeft = false;
    bool invertRight = false;
    float sideGain = 1.0f;
    bool swap = false;
    bool mono = false;
    float midGain = 1.0f;
    float bassHz = 0.0f;
    std::array<FiltBiQuad, 2> bassLowpasses;
    std::array<std::array<float, kChunk>, 2> bass {};
};
} // namespace DSPLib
