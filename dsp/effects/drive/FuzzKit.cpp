#include "FuzzKit.h"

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
    return float (v * (1.0049686 + v * (-4.9826275 + v * (14.010824 + v * (-13.627608 + v * 4.5934432)))));
}

AudioNonLinearCurve FuzzKit::makeFuzzCurve()
{
    AudioNonLinearCurve curve;
    AudioNonLinearCurve::Coefficients k;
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
    constexpr float kInputLimit = 4.0f;
    x = x > kInputLimit ? kInputLimit : (x < -kInputLimit ? -kInputLimit : x);
    const float x2 = x * x;
    const float x3 = x2 * x;
    float y;
    if (double (x) >= -0.0178)
        y = (-46.8574219f * x3 - 4.68444872f * x2 - 1.49085689f * x - 0.00128400931f)
          / (x3 + 0.345214695f * x2 + 0.031581562f * x + 0.00155235163f);
    else
        y = (29.8055496f * x3 + 1.95072031f * x2 + 0.0423351191f * x + 0.000297740102f)
          / (x3 + 0.0651428476f * x2 + 0.00140312873f * x + 0.00000973869464f);
    if (double (y) > 0.961469292337)
        y = 0.961469293f;
    if (double (y) < -1.51145562397)
        y = -1.51145566f;
    return y;
}

void FuzzKit::asymmetricFuzzShape (float* x, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        x[i] = asymmetricFuzzShape (x[i]);
}
} // namespace DSPLib
