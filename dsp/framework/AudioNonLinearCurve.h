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
    samples; in place allowed. */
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
