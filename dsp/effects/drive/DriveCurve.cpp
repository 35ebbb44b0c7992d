#include "DriveCurve.h"

#include "AsymmetricFuzzShaper.h"

#include <cmath>
#include <initializer_list>

namespace DSPLib
{
DriveCurve::DriveCurve()
{
    prepareAntiderivative();
}

void DriveCurve::setCoefficients (const Coefficients& c)
{
    coefficients = c;
    prepareAntiderivative();
}

void DriveCurve::setInputGain (float gain)
{
    inputGain = gain;
    reset();
}

void DriveCurve::setOutputGain (float gain)
{
    outputGain = gain;
    reset();
}

double DriveCurve::ratio (double u) const
{
    const Coefficients& c = coefficients;
    return (c.p0 + c.p1 * u + c.p2 * u * u) / (c.q0 + c.q1 * u + c.q2 * u * u);
}

void DriveCurve::prepareAntiderivative()
{
    // Partial fractions of R = N/D over the real roots of D; needs both roots off [0, kLimit].
    const Coefficients& c = coefficients;
    antiderivativeValid = false;
    const double discriminant = double (c.q1) * c.q1 - 4.0 * double (c.q2) * c.q0;
    if (c.q2 == 0.0f || ! (discriminant > 0.0))
        return;
    const double root = std::sqrt (discriminant);
    ra = (-double (c.q1) + root) / (2.0 * c.q2);
    rb = (-double (c.q1) - root) / (2.0 * c.q2);
    for (double r : { ra, rb })
        if (r >= 0.0 && r <= double (kLimit))
            return;
    k = double (c.p2) / c.q2;
    const double s1 = c.p1 - k * c.q1;
    const double s0 = c.p0 - k * c.q0;
    a = (s1 * ra + s0) / (c.q2 * (ra - rb));
    b = (s1 * rb + s0) / (c.q2 * (rb - ra));
    valueAtLimit = ratio (kLimit);
    atLimit = k * kLimit + a * std::log ((kLimit - ra) / -ra) + b * std::log ((kLimit - rb) / -rb);
    antiderivativeValid = true;
}

double DriveCurve::antiderivative (double x) const
{
    // In u = g·|x|: the integral of R from 0, then R(kLimit) per unit past the limit; dx = du/g.
    const double u = std::fabs (x) * inputGain;
    double integral;
    if (u > double (kLimit))
        integral = atLimit + valueAtLimit * (u - kLimit);
    else
        integral = k * u + a * std::log ((u - ra) / -ra) + b * std::log ((u - rb) / -rb);
    return integral * double (outputGain) / double (inputGain);
}

float DriveCurve::shape (float x) const
{
    float u = std::fabs (x) * inputGain;
    if (u > kLimit) // false for NaN, which passes on
        u = kLimit;
    const Coefficients& c = coefficients;
    const float value = (c.p0 + c.p1 * u + c.p2 * u * u) / (c.q0 + c.q1 * u + c.q2 * u * u);
    return (x < 0.0f ? -value : value) * outputGain;
}

void DriveCurve::process (float* x, uint32_t n)
{
    if (! antiderivativeValid || inputGain <= 0.0f)
    {
        for (uint32_t i = 0; i < n; ++i)
            x[i] = shape (x[i]);
        return;
    }
    // Steps this short take the curve at their midpoint: the quotient would lose its digits.
    constexpr double kShortStep = 1e-5;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float current = x[i];
        const double step = double (current) - double (previousInput);
        const double g = antiderivative (current); // NaN stays NaN through both branches
        if (std::fabs (step) < kShortStep)
            x[i] = shape (float (0.5 * (double (current) + double (previousInput))));
        else
            x[i] = float ((g - previousAntiderivative) / step);
        previousInput = current;
        previousAntiderivative = g;
    }
}

float AsymmetricFuzzClipper::shape (float s)
{
    return AsymmetricFuzzShaper::shape (s, AsymmetricFuzzShaper::kHarmonisedGain);
}
} // namespace DSPLib
