#pragma once

#include "framework/AudioNonLinearCurve.h"
#include "framework/FiltOnePole.h"

#include <cstdint>

namespace DSPLib
{
/** What the tape does to a signal before it is recorded: a 20 Hz one-pole high-pass, then the tape
    curve u = clamp(0.5·x, −0.4534, 0.4966), y = 2·(−1.3·u − 1.1·u² + 1.8·u³ + 2.166·u⁴). The curve
    inverts: small signals come out at −1.3 times their level; loud ones flatten asymmetrically.
    The curve runs in its antiderivative kind, so the clamp's corners alias less when the input
    gain drives the tape hard (a 3 kHz tone at 2.8: aliases 35 dB below it instead of 27), at
    the cost of half a sample of delay. A non-finite input sample is taken as silence. */
class TapeStage
{
public:
    TapeStage();

    /** Not while processing: the high-pass for a rate. */
    void design (float sampleRate);
    /** Audio thread: in place allowed. */
    void process (const float* in, float* out, int32_t n);
    void reset()
    {
        highpass.reset();
        previousInput = 0.0f;
    }

private:
    FiltOnePole highpass;
    AudioNonLinearCurve curve;
    float previousInput = 0.0f;
};
} // namespace DSPLib
