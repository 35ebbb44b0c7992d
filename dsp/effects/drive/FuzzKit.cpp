/*
 * Supplies the fuzz pedals' shared constants and stateless curves, plus a factory for the
 * symmetric curve.
 */
#include "FuzzKit.h"

#include "AsymmetricFuzzShaper.h"

namespace DSPLib
{
const SplitterVoicings FuzzKit::kToneVoicing { {
    { 0.042168f, 0.042168f, 0.0f, 90.0f, 630.0f },
    { 0.042125f, 0.042125f, 0.02f, 50.0f, 830.0f },
    { 0.037057f, 0.129057f, 0.145057f, 470.0f, 1570.0f },
    { 0.036755f, 0.748755f, 0.684755f, 600.0f, 1220.0f },
    { 0.030262f, 1.0f, 1.0f, 590.0f, 2210.0f },
} };

float FuzzKit::fuzzLevelTaper (float value)
{
    const double v = value;
    // Horner form, without a clamp: at 1 the five coefficients simply add up to 0.9990003.
    return float (v * (1.0049686 + v * (-4.9826275 + v * (14.010824 + v * (-13.627608 + v * 4.5934432)))));
}

AudioNonLinearCurve FuzzKit::makeFuzzCurve()
{
    AudioNonLinearCurve curve;
    AudioNonLinearCurve::Coefficients k;
    // a1 scales the numerator and b0 to b2 form the denominator: at 1, 493.386932 / 1042.768654 is
    // about 0.473151.
    k.a1 = 493.386932f;
    k.b0 = 1.0f;
    k.b1 = 1053.32898f;
    k.b2 = -11.5603256f;
    curve.setCoefficients (k);
    curve.setInputGain (1.0f);
    curve.setOutputGain (1.0f);
    return curve;
}

float FuzzKit::asymmetricFuzzShape (float x)
{
    return AsymmetricFuzzShaper::shape (x);
}
} // namespace DSPLib
