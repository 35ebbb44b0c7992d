#pragma once

#include <cstdint>

namespace DSPLib
{
/** The odd rational clipping curve of the drive pedals:
    y = sign(x)·outputGain·(p0 + p1·u + p2·u²)/(q0 + q1·u + q2·u²), u = inputGain·|x|, sign(0) = +1.

    Its denominator has a root at u = 3.1563 (a pole), which a full-scale input at a curve input gain
    of 2 or 3 reaches; past it the curve turns negative and then overflows. So u is held at kLimit,
    where the standard curve is still rising (2.70 at 2.5): the curve saturates flat from there.
    A NaN input stays NaN, so the owner's non-finite guard still sees it.

    The curve rises from 0 to 1.32 within u = 0.01, almost a step, so its harmonics fall off
    slowly and fold back at any sampling rate; process therefore runs it in its first-order
    anti-derivative kind (Parker, Zavalishin and Le Bivic, DAFx 2016): each output is the mean of
    the limited curve over the straight line from the previous input to this one, the difference
    of its antiderivative (a line and two logarithms from the denominator's roots, continued as a
    line past the limit) over the difference of the inputs, in double precision. In place
    allowed; the previous input is the state. */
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

    /** The standard curve, input and output gain 1. */
    DriveCurve();

    /** Not while processing (they clear the previous input): the curve and its gains. */
    void setCoefficients (const Coefficients& c);
    void setInputGain (float gain);
    void setOutputGain (float gain);

    /** Audio thread: the anti-aliased curve over n samples in place. */
    void process (float* x, uint32_t n);
    /** Audio thread: forgets the previous input sample. */
    void reset()
    {
        previousInput = 0.0f;
        previousAntiderivative = 0.0;
    }
    /** The curve itself at one sample (no anti-aliasing, no state). */
    float shape (float x) const;

    /** An antiderivative of the limited curve in x, even and 0 at 0 (valid only when
        hasAntiderivative). */
    double antiderivative (double x) const;
    bool hasAntiderivative() const { return antiderivativeValid; }

private:
    void prepareAntiderivative();
    double ratio (double u) const;

    Coefficients coefficients = kStandard;
    float inputGain = 1.0f;
    float outputGain = 1.0f;
    float previousInput = 0.0f;
    double previousAntiderivative = 0.0;

    // R(u) = k + A/(u − ra) + B/(u − rb) for u in [0, kLimit]; past it R(kLimit).
    bool antiderivativeValid = false;
    double k = 0.0, a = 0.0, b = 0.0, ra = 0.0, rb = 0.0, atLimit = 0.0, valueAtLimit = 0.0;
};

/** The inverting fuzz clipper of the harmonised fuzz: the asymmetric fuzz shaper at
    AsymmetricFuzzShaper::kHarmonisedGain. Its slope at 0 is about −1370, so it squares the signal
    off; silence maps to −1.2006845 (the owner's DC blocker removes it). */
struct AsymmetricFuzzClipper
{
    /** Any thread: the curve at one sample (the chain runs it anti-aliased). */
    static float shape (float s);
};
} // namespace DSPLib
