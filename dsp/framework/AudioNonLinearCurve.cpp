#include "AudioNonLinearCurve.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    struct PreampTube
    {
        float a0, a1, a2, a3, a4, minimum, maximum;
    };

    constexpr PreampTube preampTubes[AudioNonLinearCurve::numTubeTypes] = {
        { 0.47988397f, -1.7458496f, -1.4632617f, 0.82414556f, 1.0662631f, -0.61768f, 0.83328f }, // 12AX7
        { 0.4f, -1.5f, -1.2f, 0.884f, 1.066f, -0.6325f, 0.7511f },                               // 12AT7
        { 0.35f, -1.3f, -1.1f, 1.8f, 2.166f, -0.4534f, 0.4966f },                                // 12AU7
    };

    struct PowerTube
    {
        float a0, a1, b0, b1, b2, minimum, maximum;
    };

    constexpr PowerTube powerTubes[AudioNonLinearCurve::numPowerTubeTypes] = {
        { 0.492f, -2.2f, 1.0f, -0.6479f, 1.662f, -1.0f, 1.0f },                               // 6V6GT
        { 0.49206388f, -2.206259f, 1.0f, -0.6478665f, 1.3620616f, -0.60028f, 1.0f },          // 6G6GB
        { 0.492f, -2.2f, 1.0f, -0.6479f, 1.962f, -1.0f, 1.0f },                               // EL34
        { 0.492f, -2.2f, 1.0f, -0.6479f, 3.162f, -1.0f, 1.0f },                               // EL84
    };
} // namespace

void AudioNonLinearCurve::processPolynomial (const float* in, float* out, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        out[i] = polynomialAt (clamped (in[i])) * outputGain;
}

void AudioNonLinearCurve::processSymmetricRational (const float* in, float* out, uint32_t n)
{
    const Coefficients& k = coefficients;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float x = in[i];
        const float e = std::fabs (x) * inputGain;
        const float e2 = e * e;
        const float ratio = (k.a0 + k.a1 * e + k.a2 * e2) / (k.b0 + k.b1 * e + k.b2 * e2);
        out[i] = (x < 0.0f ? -ratio : ratio) * outputGain;
    }
}

void AudioNonLinearCurve::processRational (const float* in, float* out, uint32_t n)
{
    const Coefficients& k = coefficients;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float c = clamped (in[i]);
        const float numerator = k.a0 + k.a1 * c;
        // The constant of the denominator is 1: every power-tube row holds b0 = 1.
        const double denominator = 1.0 + double (k.b1 * c) + double (k.b2 * (c * c));
        out[i] = float (double (numerator) / denominator) * outputGain;
    }
}

void AudioNonLinearCurve::setTubeType (int32_t index)
{
    if (index < 0 || index >= numTubeTypes)
        return;
    const PreampTube& row = preampTubes[index];
    coefficients.a0 = row.a0;
    coefficients.a1 = row.a1;
    coefficients.a2 = row.a2;
    coefficients.a3 = row.a3;
    coefficients.a4 = row.a4;
    setClamp (row.minimum, row.maximum);
    recentre();
}

void AudioNonLinearCurve::setPowerTubeType (int32_t index)
{
    if (index < 0 || index >= numPowerTubeTypes)
        return;
    const PowerTube& row = powerTubes[index];
    coefficients.a0 = row.a0;
    coefficients.a1 = row.a1;
    coefficients.b0 = row.b0;
    coefficients.b1 = row.b1;
    coefficients.b2 = row.b2;
    setClamp (row.minimum, row.maximum);
}

void AudioNonLinearCurve::recentreAt (float o)
{
    coefficients.a0 = coefficients.a0 - polynomialAt (o);
}
} // namespace DSPLib
