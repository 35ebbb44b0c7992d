#pragma once

#include "framework/FiltOnePole.h"

#include <cstdint>

namespace DSPLib
{
/** A switchable one-pole high-pass and low-pass pair of the clipping stages, with their knob laws:
    high-pass 20 .. 1250 Hz, low-pass 500 .. 8000 Hz, both through the default knob taper T
    (KnobTaper::defaultLaw); a knob of exactly 1 gives the top corner, which the taper alone only
    nears (T(1) = 0.99881). Corners are designed below Nyquist at any rate.

    Threads: the setters on the audio thread (and not processing), process on the audio thread. */
class SwitchedCorners
{
public:
    /** Any thread: the corner of each knob law (Hz). */
    static float highpassHz (float knob);
    static float lowpassHz (float knob);

    void setHighpassOn (bool on) { highpassOn = on; }
    void setLowpassOn (bool on) { lowpassOn = on; }
    void setHighpassKnob (float knob, float sampleRate);
    void setLowpassKnob (float knob, float sampleRate);

    /** The switched filters, high-pass first, n samples in place. */
    void process (float* y, uint32_t n);
    void reset();

private:
    bool highpassOn = false;
    bool lowpassOn = false;
    FiltOnePole highpass;
    FiltOnePole lowpass;
};
} // namespace DSPLib
