/*
 * Follows the input's peak level, compares it in decibels with a threshold and multiplies the
 * signal by the resulting gain and an output factor. Setters store targets that the sample loop
 * approaches, and clear jumps to them. The time setters use the stored rate, so it has to be set
 * first.
 */
#include "LogGainLaw.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kGlide = 0.01f;
    constexpr float kSilentEnvelope = 1.0e-5f;
    constexpr float kSilentLevelDb = -100.0f;
} // namespace

float LogGainLaw::attackTaperSeconds (float x)
{
    // The cubic dips to about -0.0092 near knob 0.28; the added 1 ms keeps the time positive,
    // about 0.08 ms there.
    const float bracket = float (0.00040519976 + 0.081999624 * x - 0.93320858 * x * x + 1.8518901 * x * x * x);
    return 0.1f * bracket + 0.001f;
}

void LogGainLaw::setAttackSeconds (float seconds) { follower.setAttackCoefficient (PeakFollower::coefficientFor (seconds, sampleRate)); }

void LogGainLaw::setReleaseSeconds (float seconds) { follower.setReleaseCoefficient (PeakFollower::coefficientFor (seconds, sampleRate)); }

void LogGainLaw::setOutputFactor (float factor, bool glides)
{
    outputFactor = factor;
    outputGlides = glides;
    // With both values equal, the glide step in process adds zero.
    if (! glides)
        smoothedOutput = factor;
}

void LogGainLaw::process (const float* in, float* out, uint32_t n)
{
    // Ratio 4 gives slope -0.75, so a level 10 dB above the settled threshold is turned down by
    // 7.5 dB.
    const float slope = 1.0f / ratio - 1.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        smoothedOutput += (outputFactor - smoothedOutput) * kGlide;
        smoothedThresholdDb += (thresholdDb - smoothedThresholdDb) * kGlide;
        const float x = in[i];
        const float envelope = follower.step (std::fabs (x));
        // The floor avoids the logarithm of zero; 1e-5 is -100 dB, so the level does not jump
        // there.
        const float levelDb = envelope < kSilentEnvelope ? kSilentLevelDb : 20.0f * std::log10 (envelope);
        gainReductionDb = thresholdDb > levelDb ? 0.0f : (levelDb - smoothedThresholdDb) * slope;
        out[i] = std::pow (10.0f, gainReductionDb / 20.0f) * x * smoothedOutput;
    }
}

void LogGainLaw::clear()
{
    follower.reset();
    gainReductionDb = 0.0f;
    smoothedOutput = outputFactor;
    smoothedThresholdDb = thresholdDb;
}
} // namespace DSPLib
