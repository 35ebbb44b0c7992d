#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/SampleRate.h"

namespace DSPLib
{
/** Audio thread: the tone shelf of the pedal compressors, -9 to +9 dB above 1 kHz (S = 1). */
inline void designPedalToneShelf (FiltBiQuad& shelf, float knob, float sampleRate)
{
    shelf.setHighShelf (knob * 18.0f - 9.0f, belowNyquist (1000.0f, sampleRate), 4.0f, sampleRate);
}
} // namespace DSPLib
