/*
 * Compresses one channel with a gain computed from linear amplitudes, then runs the tone shelf and
 * the level taper over the block in place. The knobs write targets and coefficients that the
 * sample loop reads. Release, attack and shelf depend on the rate, so a rate change sets them all
 * again.
 */
#include "FxBlueComp.h"

#include "LogGainLaw.h"
#include "PedalToneShelf.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kRatio = 5.0f;
    constexpr float kReleaseSeconds = 0.25f;
    constexpr double kFixedGain = 1.41; // about +3 dB
    constexpr float kGlide = 0.01f;
    constexpr int32_t kDefaultTaper = 3;
} // namespace

FxBlueComp::FxBlueComp() : FxCommon (kParameters)
{
    levelTaper.setType (kDefaultTaper);
    onSampleRateChanged();
    applyDefaults();
}

// Threshold 0.1 gives -4.19 / -0.95, about 4.41. The denominator is zero at 0 and 2; the sustain
// range, about 0.032 to 0.316, stays clear of both.
float FxBlueComp::makeUpFor (float d) { return (d * d - 2.0f * d - kRatio + 1.0f) / (kRatio * d * d - 2.0f * kRatio * d); }

void FxBlueComp::onSampleRateChanged()
{
    follower.setReleaseCoefficient (coefficientFor (kReleaseSeconds));
    applyAllParameters();
}

void FxBlueComp::reset()
{
    follower.reset();
    smoothedThreshold = threshold;
    toneShelf.reset();
    levelTaper.current = levelTaper.target;
}

void FxBlueComp::applyParameter (int32_t index, float x)
{
    switch (index)
    {
        case kLevel: levelTaper.setValue (x); break;
        case kTone: designPedalToneShelf (toneShelf, x, getSampleRate()); break;
        case kAttack: follower.setAttackCoefficient (coefficientFor (LogGainLaw::attackTaperSeconds (x))); break;
        case kSustain:
            threshold = float (std::pow (10.0, double ((1.0f - x) * 20.0f - 30.0f) / 20.0));
            makeUp = makeUpFor (threshold);
            break;
        default: break;
    }
}

void FxBlueComp::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        const float* input = in[0];
        float* output = out[0];
        for (int32_t i = 0; i < numSamples; ++i)
        {
            smoothedThreshold += (threshold - smoothedThreshold) * kGlide;
            const float envelope = follower.step (std::fabs (input[i]));
            // 0.25 equals 1 / (kRatio - 1) and 0.8 equals 1 - 1 / kRatio, so the three must change
            // together to keep the gain at 1 at the knee. An envelope of four times the threshold
            // gives 0.4. The smoothed threshold is already above zero here, so a silent envelope
            // takes the unity branch and does not become a divisor.
            const float gain = smoothedThreshold > envelope ? 1.0f : (smoothedThreshold / envelope + 0.25f) * 0.8f;
            output[i] = float (double (gain * input[i] * makeUp) * kFixedGain);
        }
        toneShelf.process (output, output, uint32_t (numSamples));
        levelTaper.process (output, output, uint32_t (numSamples));
    });
}
} // namespace DSPLib
