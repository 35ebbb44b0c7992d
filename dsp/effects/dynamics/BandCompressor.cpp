#include "BandCompressor.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kGlide = 0.01f;
    /** The gain law never sees a smaller envelope, so silence cannot reach a power of zero. */
    constexpr float kEnvelopeFloor = 1.0e-5f;

    float dbToGain (float db) { return float (std::pow (10.0, double (db) / 20.0)); }
} // namespace

BandCompressor::BandCompressor (ThresholdRange thresholdRange) : range (thresholdRange) {}

float BandCompressor::coefficientFor (float seconds) const
{
    // A time or rate the table cannot produce must not reach the exponential as 0 or infinity.
    const double samples = std::max (double (seconds) * double (sampleRate), 1.0e-6);
    return float (1.0 - std::exp (-1.0 / samples));
}

void BandCompressor::setAttack (float knob)
{
    setAttackSeconds (float ((double (knob) * 99.5 + 0.5) / 1000.0));
}

void BandCompressor::setRelease (float knob)
{
    setReleaseSeconds ((knob * 1980.0f + 20.0f) / 1000.0f);
}

void BandCompressor::setThreshold (float knob)
{
    thresholdDb = knob * range.spanDb + range.floorDb;
    thresholdLinear = dbToGain (thresholdDb);
}

void BandCompressor::setRatio (float knob) { ratio = std::pow (10.0f, knob); }

void BandCompressor::setGain (float knob) { makeUpGain = dbToGain (knob * 24.0f - 12.0f); }

void BandCompressor::setAttackSeconds (float seconds)
{
    attackSeconds = seconds;
    attackCoefficient = coefficientFor (seconds);
}

void BandCompressor::setReleaseSeconds (float seconds)
{
    releaseSeconds = seconds;
    releaseCoefficient = coefficientFor (seconds);
}

void BandCompressor::setSlowReleaseSeconds (float seconds)
{
    twoStageRelease = true;
    slowReleaseSeconds = seconds;
    slowReleaseCoefficient = coefficientFor (seconds);
}

void BandCompressor::setThresholdDb (float db)
{
    thresholdLinear = dbToGain (db);
    thresholdDb = float (20.0 * std::log10 (double (thresholdLinear)));
}

void BandCompressor::setRatioValue (float value) { ratio = std::max (value, 1.0f); }

void BandCompressor::setMakeUpDb (float db) { makeUpGain = dbToGain (db); }

void BandCompressor::process (const float* in, float* out, uint32_t n)
{
    const float k = 1.0f / ratio - 1.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        smoothedMakeUp += (makeUpGain - smoothedMakeUp) * kGlide;
        smoothedThresholdDb += (thresholdDb - smoothedThresholdDb) * kGlide;
        const bool slow = twoStageRelease && ! (envelope > holdLevel);
        envelope -= envelope * (slow ? slowReleaseCoefficient : releaseCoefficient);
        const float x = in[i];
        const float a = std::fabs (x);
        if (a > envelope)
        {
            envelope += (a - envelope) * attackCoefficient;
            holdLevel = envelope * 0.5f;
        }
        const float e = std::max (envelope, kEnvelopeFloor);
        if (thresholdLinear > e)
            computedGain = 1.0f;
        else
            computedGain = std::pow (e / std::pow (10.0f, smoothedThresholdDb / 20.0f), k);
        totalGain = smoothedMakeUp * computedGain;
        out[i] = totalGain * x;
    }
}

void BandCompressor::clear()
{
    envelope = 0.0f;
    holdLevel = 0.0f;
    computedGain = 1.0f;
    totalGain = 0.0f;
    smoothedMakeUp = makeUpGain;
    smoothedThresholdDb = thresholdDb;
}

float BandCompressor::getGainDb() const { return 20.0f * std::log10 (totalGain); }
} // namespace DSPLib
