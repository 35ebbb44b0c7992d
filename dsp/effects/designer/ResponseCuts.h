#pragma once

#include "framework/FiltBiQuad.h"
#include "framework/SampleRate.h"

#include <cstdint>

namespace DSPLib
{
/** The low cut and high cut behind a loaded response, shared by the IR loader and the cabinet
    combiner's response path: a high-pass at 20 + 680·s(x) Hz, on unless its knob is 0, and a
    low-pass at 3000 + 11000·s(x) Hz, on unless its knob is 1, where s is the default knob taper
    (KnobTaper::defaultLaw, float arithmetic); both are cookbook designs with Q 1 at 0 dB, at most
    0.45 of the rate (belowNyquist).

    Threads: the owner's audio thread (or while it does not process); nothing allocates. */
class ResponseCuts
{
public:
    static float lowCutFrequency (float x);
    static float highCutFrequency (float x);
    /** 10^((30·x − 24) / 20) in double: the gain after a loaded response, −24 … +6 dB. */
    static float responseGain (float x);

    void setLowCut (float x, float sampleRate);
    void setHighCut (float x, float sampleRate);
    /** The cuts that are on, in place, the high-pass first. */
    void process (float* buffer, uint32_t n);
    /** Clears both filters' states; the designs stay. */
    void reset();

private:
    FiltBiQuad lowCut; // high-pass
    FiltBiQuad highCut; // low-pass
    bool lowCutOn = false;
    bool highCutOn = false;
};
} // namespace DSPLib
