#pragma once

#include <cstdint>

namespace DSPLib
{
/** The odd rational clipping curve of the drive pedals:
    y = sign(x)·outputGain·(p0 + p1·u + p2·u²)/(q0 + q1·u + q2·u²), u = inputGain·|x|, sign(0) = +1.

    Its denominator has a root at u = 3.1563 (a pole), which a full-scale input at a curve input gain
    of 2 or 3 reaches; past it the curve turns negative and then overflows. So u is held at kLimit,
    where the standard curve is still rising (2.70 at 2.5): the curve saturates flat from there.
    A NaN input stays NaN, so the owner's non-finite guard still sees it. Stateless; in place
    allowed. */
class DriveCurve
{
public:
    struct Coefficients
    {
        float p0, p1, p2;
        float q0, q1, q2;
    };

    /** The curve every drive pedal clips with unless it names its own: slope about 421 at 0, 1.84 at
        u = 0.1, 2.00 at u = 1. */
    static constexpr Coefficients kStandard { 0.0f, 0.5f, -0.14147711f, 0.0011872788f, 0.2602066f, -0.0825595f };
    /** The largest u the curve is evaluated at, below the standard curve's pole. */
    static constexpr float kLimit = 2.5f;

    void setCoefficients (const Coefficients& c) { coefficients = c; }
    void setInputGain (float gain) { inputGain = gain; }
    void setOutputGain (float gain) { outputGain = gain; }

    /** Audio thread. */
    void process (float* x, uint32_t n) const;
    /** One sample of process. */
    float shape (float x) const;

private:
    Coefficients coefficients = kStandard;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
};

/** The inverting fuzz clipper of the harmonised fuzz: two cubic rational branches split at
    s = −0.0178 and limited to [−1.5114557, 0.9614693]. Its slope at 0 is about −1370, so it squares
    the signal off; silence maps to −1.2006845 (the owner's DC blocker removes it). The input is held
    to ±4, where both branches have long reached their limits (neither denominator has a root
    there), so large inputs cannot overflow. Stateless; in place allowed. */
struct AsymmetricFuzzClipper
{
    /** Audio thread. */
    static void process (float* x, uint32_t n);
    static float shape (float s);
};
} // namespace DSPLib
