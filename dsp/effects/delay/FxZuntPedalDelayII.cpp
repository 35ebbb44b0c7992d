/*
 * Each input sample takes two independent branches, a cluster of delay lines ending in a coarse
 * rounding and a level detector, whose results multiply into the wet signal. processBody joins
 * them once per sample, blends in the dry input, applies the output gain, then filters the
 * finished block in place. applyParameter keeps values already converted to gains, decibels or
 * cutoffs, so the sample loop does no parameter mapping. Line lengths are computed in reset, so a
 * rate change has to go through it before audio continues.
 */
#include "FxZuntPedalDelayII.h"

#include "framework/FormatText.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** Line lengths in samples of 44.1 kHz, and the weights of their outputs in the wet sum. */
    constexpr std::array<int32_t, FxZuntPedalDelayII::kNumLines> kLengthsAt44100 { { 298, 1034, 942, 284, 86, 208 } };
    constexpr std::array<double, FxZuntPedalDelayII::kNumLines> kWeights {
        { 0.490154, 0.48868, 0.47646, 0.463416, 0.439657, 0.424322 }
    };
    constexpr float kAttackSeconds = 0.0401f;
    constexpr float kReleaseSeconds = 0.575f;
    /** Below this the envelope reads as −100 dB. */
    constexpr float kSilentEnvelope = 0.00001f;

    // For a one-pole that moves this fraction of the remaining distance per sample: 0.0401 s at
    // 44100 Hz is about 1768 samples and gives roughly 0.000565.
    float envelopeCoefficient (float seconds, float rate)
    {
        return 1.0f - std::exp (-1.0f / (seconds * rate));
    }
} // namespace

float FxZuntPedalDelayII::inputGainFor (float v)
{
    // Spans −5 to +10 dB, so the default 0.5 is +2.5 dB, a gain of about 1.33, not unity.
    return std::pow (10.0f, (15.0f * v - 5.0f) / 20.0f);
}

float FxZuntPedalDelayII::outputGainFor (float v)
{
    return std::pow (10.0f, (30.0f * v - 15.0f) / 20.0f);
}

float FxZuntPedalDelayII::ratioFor (float v)
{
    // Strict comparisons give a boundary value to the higher ratio: 0.05f selects 4. A ratio of 1
    // zeroes the slope in duckingGain, which turns the ducking off.
    if (v < 0.05f)
        return 1.0f;
    if (v < 0.15f)
        return 4.0f;
    if (v < 0.35f)
        return 8.0f;
    if (v < 0.65f)
        return 12.0f;
    if (v < 0.85f)
        return 20.0f;
    return 50.0f;
}

std::wstring FxZuntPedalDelayII::bitsText (float v)
{
    return formatText (L"%2dBit", bitsFor (v));
}

std::wstring FxZuntPedalDelayII::mixLawText (float v)
{
    return v < 0.5f ? L"Dry/Wet" : L"Mix";
}

FxZuntPedalDelayII::FxZuntPedalDelayII() : FxCommon (kParameters)
{
    for (ClusterLine& line : lines)
        line.samples.assign (size_t (kLineCapacity), 0.0);
    applyDefaults();
    onSampleRateChanged();
}

void FxZuntPedalDelayII::onSampleRateChanged()
{
    const float rate = getSampleRate();
    follower.setAttackCoefficient (envelopeCoefficient (kAttackSeconds, rate));
    follower.setReleaseCoefficient (envelopeCoefficient (kReleaseSeconds, rate));
    reset();
    applyAllParameters();
}

void FxZuntPedalDelayII::reset()
{
    const float rate = getSampleRate();
    for (size_t k = 0; k < lines.size(); ++k)
    {
        ClusterLine& line = lines[k];
        std::fill (line.samples.begin(), line.samples.end(), 0.0);
        line.write = 0;
        line.read = 0;
        // The scaled length is truncated: 1034 becomes 1125 at 48000 Hz. A length of 0 would put
        // the read on the slot about to be overwritten, a whole buffer old, hence the lower bound
        // of 1.
        line.length = std::clamp (int32_t (rate * float (kLengthsAt44100[k]) / 44100.0f), int32_t (1), kLineCapacity - 1);
    }
    // The makeup and threshold glides go on; the envelope restarts (a non-finite input would
    // otherwise hold it).
    follower.reset();
    lowpass.reset();
    highpass.reset();
}

void FxZuntPedalDelayII::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kHighpass: highpass.setHighpassFreq (belowNyquist (highpassHz (value), rate), rate); break;
        case kLowpass: lowpass.setLowpassFreq (belowNyquist (lowpassHz (value), rate), rate); break;
        case kBits: bits = bitsFor (value); break;
        case kInputGain: inputGain = inputGainFor (value); break;
        case kEchoLevel: echoLevel = echoLevelFor (value); break;
        case kThreshold: threshold = thresholdDb (value); break;
        case kRatio: ratio = ratioFor (value); break;
        case kMix: mix = value; break;
        case kMixLaw: dryWetLaw = value < 0.5f; break;
        case kOutputGain: outputGain = outputGainFor (value); break;
        default: break;
    }
}

float FxZuntPedalDelayII::clusterSample (float x)
{
    const float b = inputGain * x;
    double a = kWeights[0] * lines[0].exchange (double (b));
    // The argument uses a before this line's own output is added, so a line hears only the earlier
    // ones. With no path back, an impulse has left the cluster after 2852 samples at 44.1 kHz.
    for (size_t k = 1; k < lines.size(); ++k)
        a += kWeights[k] * lines[k].exchange (0.5 * a + double (b));
    const auto sum = float (double (echoLevel) * a / 5.0 + double (b));
    // Rounding through a number 2^bits times larger drops the low bits of the mantissa; formed in
    // this order, in float (the build never reassociates floating-point arithmetic).
    const float c = std::ldexp (1.0f, bits) + 1.0f;
    // With bits = 21 three mantissa bits remain: a sum of 0.3 gives t = 629145.9375, t − sum
    // rounds to 629145.625, and the difference is 0.3125. Simplified algebraically, the expression
    // would return sum unchanged.
    const float t = c * sum;
    return t - (t - sum);
}

float FxZuntPedalDelayII::duckingGain (float x)
{
    // Both glides cover 1% of the remaining distance per call, so this must run exactly once per
    // sample. makeup starts at 0, which fades the wet signal in after construction.
    makeup = float (double (makeup) + (1.0 - double (makeup)) * 0.01);
    thresholdGlide = float (double (thresholdGlide) + (double (threshold) - double (thresholdGlide)) * 0.01);
    const float envelope = follower.step (std::fabs (x));
    const float level = envelope < kSilentEnvelope ? -100.0f : 20.0f * std::log10 (envelope);
    // At a settled threshold of −30 dB, a level of −10 dB and ratio 4, the reduction is −0.75 · 20
    // = −15 dB, a gain of about 0.18. The −100 dB floor lies below the lowest threshold, −50 dB,
    // so silence is not ducked.
    const float reductionDb = threshold > level ? 0.0f : (1.0f / ratio - 1.0f) * (level - thresholdGlide);
    return std::pow (10.0f, reductionDb / 20.0f) * makeup;
}

void FxZuntPedalDelayII::processBody (const float* x, float* y, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
    {
        const float wet = clusterSample (x[i]) * duckingGain (x[i]);
        // In the dry/wet law mix is the dry share: 0.25 gives 0.75 wet plus 0.25 dry. The other
        // law keeps the dry signal at unity and adds 0.25 wet.
        y[i] = (dryWetLaw ? (1.0f - mix) * wet + mix * x[i] : mix * wet + x[i]) * outputGain;
    }
    lowpass.processLowpass (y, y, uint32_t (n));
    highpass.processHighpass (y, y, uint32_t (n));
}

void FxZuntPedalDelayII::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** input, float** output, int32_t n) {
        if (n > 0)
            processBody (input[0], output[0], n);
    });
}
} // namespace DSPLib
