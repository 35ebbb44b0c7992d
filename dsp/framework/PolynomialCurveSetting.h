#pragma once

#include "AudioNonLinearCurve.h"

namespace DSPLib
{
/** A complete setting of the polynomial kind of AudioNonLinearCurve as one value: the gains, the
    offset, the clamp and the coefficients, so that stages voiced with the same curve name it
    instead of repeating its numbers. */
struct PolynomialCurveSetting
{
    float inputGain = 1.0f;
    float inputOffset = 0.0f;
    float clampMinimum = -1.0f;
    float clampMaximum = 1.0f;
    AudioNonLinearCurve::Coefficients coefficients {};
    float outputGain = 1.0f;

    /** Not while the curve is processing: writes every field of this setting into curve. */
    void applyTo (AudioNonLinearCurve& curve) const
    {
        curve.setInputGain (inputGain);
        curve.setInputOffset (inputOffset);
        curve.setClamp (clampMinimum, clampMaximum);
        curve.setCoefficients (coefficients);
        curve.setOutputGain (outputGain);
    }
};

/** The soft asymmetric saturation of the tape-echo input, the phaser drive and the ring modulator:
    y = 2·(−1.3u − 1.1u² + 1.8u³ + 2.166u⁴), u = x/2 held to −0.4534..0.4966. Small signals come
    out inverted with gain 1.3; both clamp points sit at turning points of the polynomial, so the
    curve flattens without a corner, to +0.574 for large negative and −1.129 for large positive
    inputs. */
inline constexpr PolynomialCurveSetting kSoftAsymmetricSaturation {
    0.5f, 0.0f, -0.4534f, 0.4966f, { 0.0f, -1.3f, -1.1f, 1.8f, 2.166f, 0.0f, 0.0f, 0.0f }, 2.0f
};
} // namespace DSPLib
