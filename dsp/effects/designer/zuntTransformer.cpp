#include "zuntTransformer.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    constexpr float kKneeWidth = 0.7f;
    constexpr float kMinimumEnvelope = 0.00001f;

    /** Input and output gain: −12 … +12 dB. */
    float knobGain (float x) { return float (std::pow (10.0, double (x * 24.0f - 12.0f) / 20.0)); }

    /** 1 … about 31.5; 2.78 at 0.5. */
    float ratioFor (float x)
    {
        const float q = 0.376238376f * x + 0.314679325f * x * x + 0.163357049f * x * x * x + 0.144536301f * x * x * x * x;
        return std::pow (10.0f, 1.5f * q);
    }

    /** 0.01 ms … about 131.5 ms; 4.74 ms at 0.3. */
    float attackSeconds (float x)
    {
        const double d = double (x);
        const auto law = float (0.104723672082216 * d + 0.015714188195984 * d * d - 0.250596548961738 * d * d * d
                                + 1.10445688471751 * d * d * d * d);
        return law * 0.135f + 0.00001f;
    }

    /** About 10.1 ms … 350.4 ms; 90.1 ms at 0.7. */
    float releaseSeconds (float x)
    {
        const double d = double (x);
        const auto law = float (0.00040519976 + 0.081999624 * d - 0.93320858 * d * d + 1.8518901 * d * d * d);
        return law * 340.0f / 1000.0f + 0.01f;
    }

    float thresholdGain (float x, float offsetDb)
    {
        const float dB = (1.0f - x) * 19.0f - 25.0f + offsetDb;
        return float (std::pow (10.0, double (dB) / 20.0));
    }

    /** Moves a smoothed value a fraction of the way to its target, in double. */
    float glide (float value, float target, double fraction)
    {
        return float (double (value) + (double (target) - double (value)) * fraction);
    }
} // namespace

zuntTransformer::zuntTransformer() : FxCommon (kParameters)
{
    // The default rectifier type (1) is solid state, which `rectifier` starts as; GZ 34 is the
    // remembered tube.
    applyDefaults();
}

std::wstring zuntTransformer::rectifierTypeText (float x)
{
    return x > 0.5f ? L"Rectifier Type: Solid State" : L"Rectifier Type: Tube";
}

std::wstring zuntTransformer::rectifierTubeText (float x)
{
    return x == 0.0f ? L"Rectifier Tube: GZ 34" : L"Rectifier Tube: 5Y3GT";
}

std::wstring zuntTransformer::transformerTypeText (float x)
{
    if (x == 0.0f)
        return L"Transformer Type: American";
    if (x == 0.001f)
        return L"Transformer Type: British";
    return L"Transformer Type: Fat Style";
}

float zuntTransformer::gainDbLaw (float x) { return 20.0f * std::log10 (knobGain (x)); }
float zuntTransformer::ratioLaw (float x) { return ratioFor (x); }
float zuntTransformer::attackMsLaw (float x) { return attackSeconds (x) * 1000.0f; }
float zuntTransformer::releaseMsLaw (float x) { return releaseSeconds (x) * 1000.0f; }

void zuntTransformer::onSampleRateChanged()
{
    applyAllParameters();
}

zuntTransformer::Rectifier zuntTransformer::rectifierFor (float type, float tube, Rectifier current)
{
    if (type > 0.5f)
        return Rectifier::solidState;
    if (type < 0.5f)
        return tube == 0.0f ? Rectifier::gz34 : Rectifier::fiveY3GT;
    return current;
}

float zuntTransformer::offsetDb (Rectifier r)
{
    switch (r)
    {
        case Rectifier::gz34: return 3.0f;
        case Rectifier::fiveY3GT: return -3.0f;
        case Rectifier::solidState: break;
    }
    return 0.0f;
}

float zuntTransformer::heldThresholdDb (float x, Rectifier r)
{
    return 20.0f * std::log10 (thresholdGain (x, offsetDb (r)));
}

void zuntTransformer::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kRectifierType:
            rectifierType = value;
            applyRectifier();
            break;
        case kRectifierTube:
            rectifierTube = value;
            applyRectifier();
            break;
        case kInputGain: inputGain.target = knobGain (value); break;
        case kRatio:
            ratio = ratioFor (value);
            updateMakeUp();
            break;
        case kAttack: follower.setAttackCoefficient (PeakFollower::coefficientFor (attackSeconds (value), getSampleRate())); break;
        case kRelease: follower.setReleaseCoefficient (PeakFollower::coefficientFor (releaseSeconds (value), getSampleRate())); break;
        case kThreshold:
            thresholdKnob = value;
            applyThreshold();
            break;
        case kOutputGain: outputGain.target = knobGain (value); break;
        case kTransformerType:
            if (value == 0.0f) // American
            {
                transformerPeak.setPeak (-2.5f, 450.0f, 0.6f, getSampleRate());
                transformerShelf.setHighShelf (2.5f, 2500.0f, 2.3f, getSampleRate());
            }
            else if (value == 0.001f) // British
            {
                transformerPeak.setPeak (1.5f, 102.0f, 1.0f, getSampleRate());
                transformerShelf.setHighShelf (3.1f, 3000.0f, 2.0f, getSampleRate());
            }
            else // Fat Style
            {
                transformerPeak.setPeak (3.5f, 92.0f, 0.7f, getSampleRate());
                transformerShelf.setHighShelf (4.0f, 2500.0f, 2.5f, getSampleRate());
            }
            break;
        default: break;
    }
}

void zuntTransformer::applyRectifier()
{
    const Rectifier r = rectifierFor (rectifierType, rectifierTube, rectifier.load (std::memory_order_relaxed));
    rectifier.store (r, std::memory_order_relaxed);
    tubeLaw = rectifierType < 0.5f;
    if (r != Rectifier::solidState)
        rectifierLevel = r == Rectifier::gz34 ? 1.0f : 0.707f;
    applyThreshold();
}

void zuntTransformer::applyThreshold()
{
    const Rectifier r = rectifier.load (std::memory_order_relaxed);
    threshold = thresholdGain (thresholdKnob, offsetDb (r));
    thresholdDb.target = 20.0f * std::log10 (threshold);
    updateMakeUp();
}

void zuntTransformer::updateMakeUp()
{
    // The gain that brings a signal at the threshold back after the average ratio; 1 at ratio 1.
    const float t = threshold;
    const float r = (ratio + 1.0f) / 2.0f;
    makeUp.target = (t * t - 2.0f * t - r + 1.0f) / (r * t * t - 2.0f * r * t);
}

std::wstring zuntTransformer::getParameterText (int32_t index)
{
    if (index == kThreshold)
    {
        const Rectifier r = rectifierFor (getParameter (kRectifierType), getParameter (kRectifierTube),
                                          rectifier.load (std::memory_order_relaxed));
        return formatText (L"%1.2fdB", heldThresholdDb (getParameter (index), r));
    }
    return FxCommon::getParameterText (index);
}

bool zuntTransformer::readData (int32_t id, void* destination, int32_t size)
{
    if (id != kMeterDataId || destination == nullptr || size != int32_t (sizeof (float)))
        return false;
    const float value = meter.load (std::memory_order_relaxed);
    std::memcpy (destination, &value, sizeof (float));
    return true;
}

int32_t zuntTransformer::readDataSize (int32_t id)
{
    return id == kMeterDataId ? int32_t (sizeof (float)) : 0;
}

void zuntTransformer::reset()
{
    for (Smoothed* smoothed : { &inputGain, &outputGain, &thresholdDb, &makeUp })
        smoothed->value = 0.0f;
    follower.reset();
    gain = 1.0f;
    powerLawDb = 0.0f;
    powerLawThreshold = 1.0f;
    transformerPeak.reset();
    transformerShelf.reset();
    meter.store (gain, std::memory_order_relaxed);
}

void zuntTransformer::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        processSamples (in[0], out[0], numSamples);
        FiltBiQuad* const sections[] { &transformerPeak, &transformerShelf };
        FiltBiQuad::processSeries (sections, 2, out[0], out[0], uint32_t (numSamples));
        meter.store (gain, std::memory_order_relaxed);
    });
}

void zuntTransformer::processSamples (const float* in, float* out, int32_t numSamples)
{
    slope = float (1.0 / double (ratio) - 1.0);
    kneeA = (1.0f / ratio - 1.0f) / (2.0f * kKneeWidth);
    kneeB = -2.0f * kneeA * threshold;
    kneeC = 1.0f + kneeA * threshold * threshold;

    for (int32_t i = 0; i < numSamples; ++i)
    {
        outputGain.value = glide (outputGain.value, outputGain.target, 0.01);
        inputGain.value = glide (inputGain.value, inputGain.target, 0.01);
        thresholdDb.value = glide (thresholdDb.value, thresholdDb.target, 0.01);
        makeUp.value += (makeUp.target - makeUp.value) * 0.1f;

        const float x = inputGain.value * in[i];
        const float e = std::max (follower.step (std::fabs (x)), kMinimumEnvelope);

        float y;
        if (tubeLaw)
        {
            gain = tubeGain (e);
            y = rectifierLevel * x * gain;
        }
        else
        {
            gain = solidStateGain (e);
            y = x * gain;
        }
        out[i] = y * outputGain.value * makeUp.value;
    }
}

float zuntTransformer::tubeGain (float e)
{
    if (threshold > e)
        return 1.0f;
    if (thresholdDb.value != powerLawDb)
    {
        powerLawDb = thresholdDb.value;
        powerLawThreshold = std::pow (10.0f, powerLawDb / 20.0f);
    }
    return std::pow (e / powerLawThreshold, slope);
}

float zuntTransformer::solidStateGain (float e) const
{
    // A quadratic knee W wide around the threshold joins unity gain below it to the linear law above.
    const float halfWidth = kKneeWidth / 2.0f;
    if (e <= threshold - halfWidth)
        return 1.0f;
    if (e < threshold + halfWidth)
    {
        const float u = e + halfWidth;
        return kneeA * u * u + kneeB * u + kneeC;
    }
    return (std::min (e, 1.0f) - threshold) * slope + 1.0f;
}
} // namespace DSPLib
