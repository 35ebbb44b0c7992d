/*
 * Drives a block through either a solid-state clipper or a chain of phase inverter, sagging supply
 * and power tubes. configure must come first: it stores a pointer to the voicing, which has to
 * stay alive, and scales the inverter and tube curves by their slopes at their working points.
 * Filter histories, the supply's envelope and the previous curve inputs carry over from one
 * process call to the next until reset clears them.
 */
#include "AmpPowerSection.h"

#include "AmpGlide.h"
#include "AmpPreamp.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kPhaseInverterPoint = 0.1f;
    constexpr float kCouplingHz = 10.0f;

    /** y = c − c³/3 on c held to ±1. */
    constexpr AudioNonLinearCurve::Coefficients kCubicSoftClip { 0.0f, 1.0f, 0.0f, -1.0f / 3.0f, 0.0f, 0.0f, 0.0f, 0.0f };

    /** The turning points of (a0 + a1·c) / (1 + b1·c + b2·c²) within the row's clamp: where
        a1 − a0·b1 − 2·a0·b2·c − a1·b2·c² = 0. */
    void holdToMonotonicPart (AudioNonLinearCurve& curve)
    {
        const auto& k = curve.getCoefficients();
        const double qa = -double (k.a1) * k.b2;
        const double qb = -2.0 * double (k.a0) * k.b2;
        const double qc = double (k.a1) - double (k.a0) * k.b1;
        const double discriminant = qb * qb - 4.0 * qa * qc;
        // A zero qa cannot be divided by below, and without two distinct turning points there is
        // no stretch between them to hold to; the row's own clamp then stays.
        if (qa == 0.0 || discriminant <= 0.0)
            return;
        const double root = std::sqrt (discriminant);
        const double r1 = (-qb - root) / (2.0 * qa);
        const double r2 = (-qb + root) / (2.0 * qa);
        // For c / (1 + c²), qa is −1, qb 0 and qc 1, so r1 = 1 and r2 = −1, and a wider clamp
        // narrows to ±1. A negative qa puts the larger root first, hence the min and max.
        const float lower = std::max (curve.getClampMinimum(), float (std::min (r1, r2)));
        const float upper = std::min (curve.getClampMaximum(), float (std::max (r1, r2)));
        if (lower < upper)
            curve.setClamp (lower, upper);
    }
} // namespace

float AmpPowerSection::rationalSlope (const AudioNonLinearCurve& curve, float c)
{
    const auto& k = curve.getCoefficients();
    const double numerator = double (k.a0) + double (k.a1) * c;
    const double denominator = 1.0 + double (k.b1) * c + double (k.b2) * c * c;
    return float ((double (k.a1) * denominator - numerator * (double (k.b1) + 2.0 * double (k.b2) * c)) / (denominator * denominator));
}

void AmpPowerSection::configure (const AmpVoicing::Power& power, float curveRate)
{
    // The voicing's sag depth counts only the first time; a later configure, say for a new rate,
    // keeps the depth already set.
    const bool first = voicing == nullptr;
    voicing = &power;
    rate = curveRate;
    if (first)
        sagDepth = power.sagDepth;

    inputCoupling.setDcBlockerFreq (kCouplingHz, rate);
    inverterCoupling.setDcBlockerFreq (kCouplingHz, rate);

    phaseInverter.setInputOffset (kPhaseInverterPoint);
    phaseInverter.setTubeType (0);
    phaseInverter.setInputGain (1.0f);
    phaseInverter.setOutputGain (1.0f / std::fabs (AmpPreamp::polynomialSlope (phaseInverter, kPhaseInverterPoint)));

    solidState.setCoefficients (kCubicSoftClip);
    // The cubic's slope falls to 0 at ±1, where the output is ±2/3, so the clamp joins the curve
    // without a corner.
    solidState.setClamp (-1.0f, 1.0f);

    configureTube (power);
    setupSupply();
}

void AmpPowerSection::configureTube (const AmpVoicing::Power& power)
{
    if (power.device == PowerDevice::solidState)
        return;
    tube.setPowerTubeType (int32_t (power.device));
    holdToMonotonicPart (tube);
    const float bias = std::clamp (power.bias, tube.getClampMinimum() + 0.05f, tube.getClampMaximum() - 0.05f);
    tube.setInputOffset (bias);
    tube.setInputGain (1.0f);
    tube.setOutputGain (1.0f);
    const float slope = std::fabs (rationalSlope (tube, bias));
    // Near the bias the pair's difference is twice one tube's slope: a slope of 0.5 gives 1 / (2 ·
    // 0.5) = 1. The floor of 1e-3 keeps a nearly flat bias point from blowing up the gain.
    tubeOutputGain = 1.0f / ((power.pushPull ? 2.0f : 1.0f) * std::max (slope, 1e-3f));
}

void AmpPowerSection::setSagDepth (float depth)
{
    sagDepth = std::clamp (depth, 0.0f, 1.0f);
    setupSupply();
}

// The ratio grows with the depth from 1 towards 4; a depth of 0.5 gives 2.5.
void AmpPowerSection::setupSupply()
{
    // Ratio 1 would divide by zero in the supply; no sag simply skips it.
    if (sagDepth > 0.0f)
        supply.setup (voicing->sagAttackMs * 0.001f, voicing->sagReleaseMs * 0.001f, voicing->sagThreshold,
                      1.0f + 3.0f * sagDepth, rate);
}

void AmpPowerSection::process (float* x, uint32_t m, float drive)
{
    inputCoupling.processDcBlocker (x, x, m);
    for (uint32_t i = 0; i < m; ++i)
        x[i] *= drive;

    if (voicing->device == PowerDevice::solidState)
    {
        solidState.processPolynomialAntiderivative (x, x, m, solidStatePreviousInput);
        return;
    }

    phaseInverter.processPolynomialAntiderivative (x, x, m, inverterPreviousInput);
    // Takes out the inverter's standing output, so that the supply and the tubes get a signal
    // centred on zero.
    inverterCoupling.processDcBlocker (x, x, m);
    if (sagDepth > 0.0f)
        supply.process (x, x, m);

    if (voicing->pushPull)
    {
        // The scratch buffer holds kMaxSamples, which is why m may not exceed it. Sag has already
        // been applied, so both halves see the same supply.
        for (uint32_t i = 0; i < m; ++i)
            inverted[i] = -x[i];
        tube.processRational (x, x, m);
        tube.processRational (inverted.data(), inverted.data(), m);
        for (uint32_t i = 0; i < m; ++i)
            x[i] = (x[i] - inverted[i]) * tubeOutputGain;
    }
    else
    {
        // The bias point's standing output is removed by the output coupling after the stage.
        tube.processRational (x, x, m);
        for (uint32_t i = 0; i < m; ++i)
            x[i] *= tubeOutputGain;
    }
}

void AmpPowerSection::reset()
{
    inputCoupling.reset();
    inverterCoupling.reset();
    // A fresh supply drops the envelope but also its settings, so setupSupply has to follow.
    supply = PowerSupply();
    setupSupply();
    inverterPreviousInput = 0.0f;
    solidStatePreviousInput = 0.0f;
}
} // namespace DSPLib
