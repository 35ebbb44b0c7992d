#include "DriveCurve.h"

#include <cmath>

namespace DSPLib
{
float DriveCurve::shape (float x) const
{
    float u = std::fabs (x) * inputGain;
    if (u > kLimit) // false for NaN, which passes on
        u = kLimit;
    const Coefficients& k = coefficients;
    const float ratio = (k.p0 + k.p1 * u + k.p2 * u * u) / (k.q0 + k.q1 * u + k.q2 * u * u);
    return (x < 0.0f ? -ratio : ratio) * outputGain;
}

void DriveCurve::process (float* x, uint32_t n) const
{
    for (uint32_t i = 0; i < n; ++i)
        x[i] = shape (x[i]);
}

float AsymmetricFuzzClipper::shape (float s)
{
    constexpr float kInputLimit = 4.0f;
    if (s > kInputLimit)
        s = kInputLimit;
    else if (s < -kInputLimit)
        s = -kInputLimit;
    const float s2 = s * s;
    const float s3 = s2 * s;
    float y;
    if (double (s) >= -0.0178)
        y = (-68.01884f * s3 - 6.800006f * s2 - 2.1641471f * s - 0.0018638845f)
          / (s3 + 0.3452147f * s2 + 0.031581562f * s + 0.0015523516f);
    else
        y = (43.26612f * s3 + 2.8316908f * s2 + 0.061454203f * s + 0.00043220335f)
          / (s3 + 0.06514285f * s2 + 0.0014031287f * s + 0.000009738695f);
    if (double (y) > 0.96146929233696)
        y = 0.9614693f;
    if (double (y) < -1.51145562397485)
        y = -1.5114557f;
    return y;
}

void AsymmetricFuzzClipper::process (float* x, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        x[i] = shape (x[i]);
}
} // namespace DSPLib
