#pragma once

#include "PeakFollower.h"

#include <cstdint>

namespace DSPLib
{
/** The gain law of the pedal compressors, worked in decibels: a peak envelope, a hard knee at a
    threshold that glides 1 % per sample, a fixed ratio, and an output factor that either glides
    the same way (a make-up gain) or stays fixed. Held by value; audio thread (or while not
    processing). */
class LogGainLaw
{
public:
    /** Seconds of the attack taper used by several pedals: 1.04 ms at 0, 4.96 ms at 0.5, 101.1 ms
        at 1. */
    static float attackTaperSeconds (float knob);

    void setSampleRate (float rate) { sampleRate = rate; }
    /** Coefficients from the stored rate: set the times again after a rate change. */
    void setAttackSeconds (float seconds);
    void setReleaseSeconds (float seconds);
    void setThresholdDb (float db) { thresholdDb = db; }
    void setRatio (float value) { ratio = value; }
    /** glides: the factor follows 1 % per sample from where it is (0 at construction). */
    void setOutputFactor (float factor, bool glides);

    /** n samples, in and out may be the same array: out = gain × in × output factor. */
    void process (const float* in, float* out, uint32_t n);
    /** Forgets the signal and ends the glides at their targets. */
    void clear();

    float getThresholdDb() const { return thresholdDb; }
    float getAttackCoefficient() const { return follower.getAttackCoefficient(); }
    float getReleaseCoefficient() const { return follower.getReleaseCoefficient(); }
    float getGainReductionDb() const { return gainReductionDb; }

private:
    float sampleRate = 44100.0f;
    float thresholdDb = 0.0f;
    PeakFollower follower;
    float ratio = 1.0f;
    float outputFactor = 1.0f;
    bool outputGlides = false;
    float gainReductionDb = 0.0f;
    float smoothedOutput = 0.0f;
    float smoothedThresholdDb = 0.0f;
};
} // namespace DSPLib
