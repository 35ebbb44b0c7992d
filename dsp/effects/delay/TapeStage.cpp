#include "TapeStage.h"

#include "framework/SampleRate.h"

#include <cmath>

namespace DSPLib
{
TapeStage::TapeStage()
{
    AudioNonLinearCurve::Coefficients tape;
    tape.a0 = 0.0f;
    tape.a1 = -1.3f;
    tape.a2 = -1.1f;
    tape.a3 = 1.8f;
    tape.a4 = 2.166f;
    curve.setCoefficients (tape);
    curve.setInputGain (0.5f);
    curve.setInputOffset (0.0f);
    curve.setClamp (-0.4534f, 0.4966f);
    curve.setOutputGain (2.0f);
}

void TapeStage::design (float rate)
{
    highpass.setHighpassFreq (belowNyquist (20.0f, rate), rate);
}

void TapeStage::process (const float* in, float* out, int32_t n)
{
    if (n <= 0)
        return;
    // A non-finite sample would stay in the high-pass for good: the tape records it as silence.
    for (int32_t i = 0; i < n; ++i)
        out[i] = std::isfinite (in[i]) ? in[i] : 0.0f;
    highpass.processHighpass (out, out, uint32_t (n));
    curve.processPolynomialAntiderivative (out, out, uint32_t (n), previousInput);
}
} // namespace DSPLib
