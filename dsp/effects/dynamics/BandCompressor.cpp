/*
 * Compresses one signal: a follower tracks its level, and whatever exceeds the threshold is turned
 * down by the ratio, then scaled by the make-up gain. Setters take either 0 to 1 knobs or real
 * units and write the same targets, which process() glides towards. clear() drops the signal
 * history and jumps to those targets.
 */
#include "BandCompressor.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    // Share of the remaining distance covered per sample: after 100 samples about 37 % is left.
    constexpr float kGlide = 0.01f;
    /** The gain law never sees a smaller envelope, so silence cannot reach a power of zero. */
    constexpr float kEnvelopeFloor = 1.0e-5f;

    float dbToGain (float db) { return float (std::pow (10.0, double (db) / 20.0)); }
} // namespace

BandCompressor::BandCompressor (ThresholdRange thresholdRange) : range (thresholdRange) {}

void BandCompressor::setAttack (float knob)
{
    // Spans 0.5 to 100 ms; 0.5 gives 50.25 ms.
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

// Spans 1:1 to 10:1 on a logarithmic scale; 0.5 gives about 3.16:1.
void BandCompressor::setRatio (float knob) { ratio = std::pow (10.0f, knob); }

void BandCompressor::setGain (float knob) { makeUpGain = dbToGain (knob * 24.0f - 12.0f); }

void BandCompressor::setAttackSeconds (float seconds)
{
    attackSeconds = seconds;
    follower.setAttackCoefficient (coefficientFor (seconds));
}

void BandCompressor::setReleaseSeconds (float seconds)
{
    releaseSeconds = seconds;
    follower.setReleaseCoefficient (coefficientFor (seconds));
}

void BandCompressor::setSlowReleaseSeconds (float seconds)
{
    // Switches the second release stage on; no setter here switches it off.
    twoStageRelease = true;
    slowReleaseSeconds = seconds;
    slowReleaseCoefficient = coefficientFor (seconds);
}

void BandCompressor::setThresholdDb (float db)
{
    thresholdLinear = dbToGain (db);
    thresholdDb = float (20.0 * std::log10 (double (thresholdLinear)));
}

// A ratio below 1 would make the exponent in process() positive and boost loud signals.
void BandCompressor::setRatioValue (float value) { ratio = std::max (value, 1.0f); }

void BandCompressor::setMakeUpDb (float db) { makeUpGain = dbToGain (db); }

void BandCompressor::process (const float* in, float* out, uint32_t n)
{
    // Ratio 4 gives -0.75, so a level 12 dB over the threshold is cut by 9 dB and leaves 3 dB
    // over.
    const float k = 1.0f / ratio - 1.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        smoothedMakeUp += (makeUpGain - smoothedMakeUp) * kGlide;
        smoothedThresholdDb += (thresholdDb - smoothedThresholdDb) * kGlide;
        // Release turns slow once the envelope is no longer above half the level last stored by
        // the follow() branch.
        const bool slow = twoStageRelease && ! (follower.getEnvelope() > holdLevel);
        // Read before out[i] is written, so both pointers may name the same buffer.
        const float x = in[i];
        if (follower.follow (std::fabs (x), slow ? slowReleaseCoefficient : follower.getReleaseCoefficient()))
            holdLevel = follower.getEnvelope() * 0.5f;
        const float e = std::max (follower.getEnvelope(), kEnvelopeFloor);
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
    follower.reset();
    holdLevel = 0.0f;
    computedGain = 1.0f;
    totalGain = 0.0f;
    smoothedMakeUp = makeUpGain;
    smoothedThresholdDb = thresholdDb;
}

// Returns minus infinity after clear() until a sample is processed, because totalGain is 0.
float BandCompressor::getGainDb() const { return 20.0f * std::log10 (totalGain); }
} // namespace DSPLib
