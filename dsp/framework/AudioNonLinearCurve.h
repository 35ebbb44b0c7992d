#pragma once

#include "LibCommon.h"

#include <cstdint>

namespace DSPLib
{
/** The waveshaper of every tube, diode and transistor stage, in three kinds:
    - polynomial: c = clamp(x·inputGain + inputOffset), y = (a0 + a1·c + … + a4·c⁴)·outputGain;
    - symmetric rational: e = |x|·inputGain, y = sign(x)·(a0 + a1·e + a2·e²)/(b0 + b1·e + b2·e²)·outputGain
      (no offset, no clamp; odd around 0);
    - rational: c clamped as above, y = (a0 + a1·c)/(1 + b1·c + b2·c²)·outputGain.
    Built-in rows give the preamp tubes (polynomial) and power tubes (rational). Stateless between
    samples; in place allowed.

    The polynomial and the symmetric rational kinds also come with first-order antiderivative
    anti-aliasing (Parker, Zavalishin and Le Bivic, "Reducing the aliasing of nonlinear
    waveshaping using continuous-time convolution", DAFx 2016): each output is the mean of the
    curve over the straight line from the previous input sample to the current one, that is the
    difference of the curve's antiderivative over the difference of the inputs. That is the curve
    applied to the input joined up in continuous time and then averaged over one sample, so what
    a clamp's corner or a steep knee makes far above Nyquist is damped before it is sampled; on a
    straight stretch of the curve it is a two-sample average (half a sample of delay, −0.1 dB at a
    twentieth of the rate). The caller keeps the previous input sample between calls. */
class AudioNonLinearCurve : public LibCommon
{
public:
    struct Coefficients
    {
        float a0 = 0.0f;
        float a1 = 0.0f;
        float a2 = 0.0f;
        float a3 = 0.0f;
        float a4 = 0.0f;
        float b0 = 0.0f;
        float b1 = 0.0f;
        float b2 = 0.0f;
    };

    static constexpr int32_t numTubeTypes = 3;      ///< 0 "12AX7", 1 "12AT7", 2 "12AU7"
    static constexpr int32_t numPowerTubeTypes = 4; ///< 0 "6V6GT", 1 "6G6GB", 2 "EL34", 3 "EL84"

    void processPolynomial (const float* in, float* out, uint32_t n);
    void processSymmetricRational (const float* in, float* out, uint32_t n);
    /** Products in single precision; the denominator's sum and the division in double. */
    void processRational (const float* in, float* out, uint32_t n);

    /** The polynomial kind, anti-aliased (see above); previousInput is the input sample before
        in[0] (0 from silence) and is left at in[n − 1]. The polynomial's mean is expanded so that
        it needs no division by the step, and stays exact when consecutive inputs are close. Needs
        clamp minimum ≤ maximum. */
    void processPolynomialAntiderivative (const float* in, float* out, uint32_t n, float& previousInput);
    /** The symmetric rational kind, anti-aliased (see above), for a denominator with two real
        roots off 0 (as the diode's: the antiderivative is a line plus two logarithms, taken
        through log1p so that short steps stay exact); a denominator of any other shape runs
        processSymmetricRational. previousInput as for processPolynomialAntiderivative. */
    void processSymmetricRationalAntiderivative (const float* in, float* out, uint32_t n, float& previousInput);

    /** Loads a preamp-tube row (a0 … a4 and the clamp limits), then re-centres at the stored
        input offset so that silence stays silent. An index outside 0..2 changes nothing. */
    void setTubeType (int32_t index);
    /** Loads a power-tube row (a0, a1, b0, b1, b2 and the clamp limits) without re-centring;
        a2 … a4, the gains and the offset stay. An index outside 0..3 changes nothing. */
    void setPowerTubeType (int32_t index);

    void setInputGain (float gain) { inputGain = gain; }
    void setInputOffset (float offset) { inputOffset = offset; }
    void setOutputGain (float gain) { outputGain = gain; }
    void setClamp (float minimum, float maximum)
    {
        clampMinimum = minimum;
        clampMaximum = maximum;
    }
    void setCoefficients (const Coefficients& c) { coefficients = c; }

    /** a0 −= the polynomial at the stored offset, so that the offset maps to 0. */
    void recentre() { recentreAt (inputOffset); }
    /** The same at o, which is not stored. */
    void recentreAt (float o);

    const Coefficients& getCoefficients() const { return coefficients; }
    float getInputGain() const { return inputGain; }
    float getInputOffset() const { return inputOffset; }
    float getOutputGain() const { return outputGain; }
    float getClampMinimum() const { return clampMinimum; }
    float getClampMaximum() const { return clampMaximum; }

private:
    float clamped (float x) const
    {
        const float c = x * inputGain + inputOffset;
        return c < clampMinimum ? clampMinimum : (c > clampMaximum ? clampMaximum : c);
    }
    float polynomialAt (float c) const
    {
        const Coefficients& k = coefficients;
        const float c2 = c * c;
        const float c3 = c2 * c;
        const float c4 = c3 * c;
        return k.a0 + k.a1 * c + k.a2 * c2 + k.a3 * c3 + k.a4 * c4;
    }

    Coefficients coefficients;
    float inputGain = 1.0f;
    float inputOffset = 0.0f;
    float outputGain = 1.0f;
    float clampMinimum = -1.0f;
    float clampMaximum = 1.0f;
};
} // namespace DSPLib
