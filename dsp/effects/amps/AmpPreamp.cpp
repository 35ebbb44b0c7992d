/*
 * Builds the preamp's clipping curves and interstage filters, then runs them in place on blocks of
 * samples. configure has to come first: it loads every slot of the stage list and stores the
 * first-stage normalisation that setDistortion later scales. Filter histories and each curve's
 * previous input carry over from block to block, so the stages belong in ascending order on one
 * continuous stream, with reset between unrelated signals.
 */
#include "AmpPreamp.h"

#include "AmpGlide.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** y = c − c³/3 on c held to ±1: slope 1 at 0, flat at the clamp (±2/3). */
    constexpr AudioNonLinearCurve::Coefficients kCubicSoftClip { 0.0f, 1.0f, 0.0f, -1.0f / 3.0f, 0.0f, 0.0f, 0.0f, 0.0f };

    bool isTriode (PreampDevice device) { return device != PreampDevice::solidState; }
} // namespace

// Differentiates term by term. kCubicSoftClip gives 1 at c = 0 and 1 − 3 · 1/3 = 0 at c = 1, where
// its clamp begins.
float AmpPreamp::polynomialSlope (const AudioNonLinearCurve& curve, float c)
{
    const auto& k = curve.getCoefficients();
    return k.a1 + 2.0f * k.a2 * c + 3.0f * k.a3 * c * c + 4.0f * k.a4 * c * c * c;
}

void AmpPreamp::loadCurve (AudioNonLinearCurve& curve, float inputGain)
{
    if (isTriode (device))
    {
        curve.setInputOffset (operatingPoint);
        curve.setTubeType (int32_t (device)); // re-centres at the operating point
        // Has to follow setTubeType, which loads the coefficients the slope is read from. Taking
        // the magnitude keeps the inversion: a slope of −0.5 gives an output gain of 2, hence −1
        // overall.
        curve.setOutputGain (1.0f / std::fabs (polynomialSlope (curve, operatingPoint)));
    }
    else
    {
        curve.setCoefficients (kCubicSoftClip);
        curve.setInputOffset (0.0f);
        // Beyond ±1 the cubic would turn back: c = 2 would give 2 − 8/3 ≈ −0.67.
        curve.setClamp (-1.0f, 1.0f);
        curve.setOutputGain (1.0f);
    }
    curve.setInputGain (inputGain);
}

void AmpPreamp::configure (const AmpVoicing::Preamp& voicing, float curveRate)
{
    device = voicing.device;
    operatingPoint = voicing.operatingPoint;
    stages = std::clamp (voicing.stages, int32_t (1), AmpVoicing::kMaxStages);
    const float stageGain = AmpGlide::dbToGain (voicing.stageGainDb);
    for (int32_t i = 0; i < AmpVoicing::kMaxStages; ++i)
    {
        Stage& stage = stageList[size_t (i)];
        loadCurve (stage.curve, i == 0 ? 1.0f : stageGain);
        stage.coupling.setDcBlockerFreq (belowNyquist (voicing.couplingHz, curveRate), curveRate);
        stage.miller.setLowpassFreq (belowNyquist (voicing.millerHz, curveRate), curveRate);
    }
    // Kept apart from the curve so that repeated setDistortion calls start from the same base and
    // do not accumulate.
    firstOutputGain = stageList[0].curve.getOutputGain();

    diodes = voicing.diodes;
    diodeCurve.setCoefficients (kCubicSoftClip);
    diodeCurve.setClamp (-1.0f, 1.0f);
    // Driven harder, then brought back to the level it clips at.
    const float diodeDrive = AmpGlide::dbToGain (voicing.diodeDriveDb);
    diodeCurve.setInputGain (diodeDrive);
    // A 12 dB drive multiplies by about 4 and then divides by 4, so small signals pass at unity
    // and the ceiling drops to about 0.17. Drives below 0 dB are not made up.
    diodeCurve.setOutputGain (1.0f / std::max (diodeDrive, 1.0f));
}

void AmpPreamp::setDistortion (float extraDb)
{
    AudioNonLinearCurve& first = stageList[0].curve;
    first.setInputGain (AmpGlide::dbToGain (extraDb));
    // With 20 dB extra, the output drops by 14 dB, leaving small signals 6 dB louder.
    first.setOutputGain (firstOutputGain * AmpGlide::dbToGain (-0.7f * extraDb));
}

void AmpPreamp::processStage (int32_t index, float* x, uint32_t m)
{
    Stage& stage = stageList[size_t (index)];
    // Stage 0 has no stage ahead of it, so its two filters are configured but not run.
    if (index > 0)
    {
        stage.coupling.processDcBlocker (x, x, m);
        stage.miller.processLowpass (x, x, m);
    }
    stage.curve.processPolynomialAntiderivative (x, x, m, stage.previousInput);
}

void AmpPreamp::processDiodes (float* x, uint32_t m)
{
    if (diodes)
        diodeCurve.processPolynomialAntiderivative (x, x, m, diodePreviousInput);
}

void AmpPreamp::reset()
{
    for (Stage& stage : stageList)
    {
        stage.coupling.reset();
        stage.miller.reset();
        stage.previousInput = 0.0f;
    }
    diodePreviousInput = 0.0f;
}
} // namespace DSPLib
