#pragma once

#include "framework/AudioNonLinearCurve.h"
#include "framework/FiltOnePole.h"

#include <cstdint>

namespace DSPLib
{
/** What the tape does to a signal before it is recorded: a 20 Hz one-pole high-pass, then the tape
    curve u = clamp(0.5·x, −0.4534, 0.4966), y = 2·(−1.3·u − 1.1·u² + 1.8·u³ + 2.166·u⁴). The curve
    inverts: small signals come out at −1.3 times their level; loud ones flatten asymmetrically.
    A non-finite input sample is taken as silence. */
class TapeStage
{
public:
    TapeStage();

    /** Not while processing: the high-pass for a rate. */
    void design (float sampleRate);
    /** Audio thread: in place allowed. */
    void process (const float* in, float* out, int32_t n);
    void reset() { highpass.reset(); }

private:
    FiltOnePole highpass;
    AudioNonLinearCurve curve;
};
} // namespace DSPLib
