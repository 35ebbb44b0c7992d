#pragma once

#include "PitchVoice.h"

#include "framework/FiltBiQuad.h"

#include <cstdint>

namespace DSPLib
{
/** One voice of the polyphonic octaver: the source shifted by a fixed interval on the shared pitch
    shifter (silence where it has not delivered yet), at its linear level, low-passed. At level 0
    the voice is silent and its shifter is not fed; fed again, it starts empty. */
class OctaverVoice
{
public:
    /** Not while processing (allocates in the shifter): 50 ms sequences, 25 ms seek windows,
        10 ms overlaps. */
    void prepare (float sampleRate, double octaves);
    /** Audio thread: the voice's low-pass (0 dB pass band). */
    void designLowpass (float hz, float q, float sampleRate);
    /** Audio thread. */
    void setLevel (float gain) { level = gain; }

    /** Audio thread: n samples of the voice from source into out (n ≤ PitchVoice::kMaxBlock). */
    void render (const float* source, float* out, int32_t n);

    /** Audio thread: empties the shifter and the filter. */
    void reset();

private:
    PitchVoice shifter;
    FiltBiQuad lowpass;
    float level = 0.0f;
    bool sounding = false;
};
} // namespace DSPLib
