#pragma once

#include "PeakFollower.h"

#include <cstdint>

namespace DSPLib
{
/** A feed-forward peak compressor on one mono signal: a peak follower with separate attack and
    release, a hard knee in the linear domain and a make-up gain. Threshold and make-up glide
    (one-pole, 0.01 per sample) so knob moves do not click; a new engine starts at zero make-up and
    0 dB threshold, so its output fades in over a few hundred samples. Nothing is ever cleared:
    envelope and glides carry over across blocks, power changes and rate changes.

    Owners drive it with 0..1 knobs (setAttack ... setGain) or, for fixed designs, with plain values
    (setAttackSeconds ... setMakeUpDb). The threshold knob spans the owner's range. Held by value;
    the owner's audio thread is the only caller of every method. */
class BandCompressor
{
public:
    /** The threshold knob's range: 0 gives floorDb, 1 gives floorDb + spanDb. */
    struct ThresholdRange
    {
        float floorDb;
        float spanDb;
    };
    /** -20 to +6 dB: the band compressor of the three-band effect. */
    static constexpr ThresholdRange kBandRange { -20.0f, 26.0f };

    /** Audio thread (or while not processing). */
    explicit BandCompressor (ThresholdRange range = kBandRange);

    /** Audio thread: (x × 99.5 + 0.5) ms. */
    void setAttack (float knob);
    /** Audio thread: (x × 1980 + 20) ms. */
    void setRelease (float knob);
    /** Audio thread: floor + x × span dB. */
    void setThreshold (float knob);
    /** Audio thread: ratio 10^x, 1 to 10. */
    void setRatio (float knob);
    /** Audio thread: make-up (x × 24 - 12) dB. */
    void setGain (float knob);

    /** Audio thread: fixed times in seconds, coefficients from the stored rate. */
    void setAttackSeconds (float seconds);
    void setReleaseSeconds (float seconds);
    /** Audio thread: makes the release depend on the programme: the release above runs while the
        envelope is above half of where its last rise took it, this slower one below, so a
        transient lets go fast and a sustained level slowly. Off until first called. */
    void setSlowReleaseSeconds (float seconds);
    /** Audio thread: the glide target is the dB value the linear threshold stands for, so that the
        knee test and the gain formula agree once settled. */
    void setThresholdDb (float db);
    void setRatioValue (float ratio);
    void setMakeUpDb (float db);

    /** Audio thread: stores the rate; the caller sets attack and release again afterwards. */
    void setSampleRate (float rate) { sampleRate = rate; }

    /** Audio thread: n samples; in and out may be the same array. The ratio is read once per call. */
    void process (const float* in, float* out, uint32_t n);

    /** Audio thread: forgets the signal (envelope, gain) and ends the glides at their targets;
        settings stay. For a reset or a state that turned non-finite. */
    void clear();

    /** Audio thread: the gain applied to the last sample, in dB (minus infinity before any). */
    float getGainDb() const;

    // What the owner and tests read back.
    float getAttackSeconds() const { return attackSeconds; }
    float getReleaseSeconds() const { return releaseSeconds; }
    float getAttackCoefficient() const { return follower.getAttackCoefficient(); }
    float getReleaseCoefficient() const { return follower.getReleaseCoefficient(); }
    float getSlowReleaseCoefficient() const { return slowReleaseCoefficient; }
    float getThresholdDb() const { return thresholdDb; }
    float getThresholdLinear() const { return thresholdLinear; }
    float getRatio() const { return ratio; }
    float getMakeUpGain() const { return makeUpGain; }
    float getEnvelope() const { return follower.getEnvelope(); }

private:
    float coefficientFor (float seconds) const { return PeakFollower::coefficientFor (seconds, sampleRate); }

    ThresholdRange range;
    float sampleRate = 44100.0f;
    float thresholdLinear = 1.0f;
    float thresholdDb = 0.0f;
    float attackSeconds = 0.0005f;
    float releaseSeconds = 0.02f;
    PeakFollower follower;
    bool twoStageRelease = false;
    float slowReleaseSeconds = 0.0f;
    float slowReleaseCoefficient = 1.0f;
    /** Half of the envelope at its last rise. */
    float holdLevel = 0.0f;
    float ratio = 1.0f;
    float makeUpGain = 0.0f;
    float computedGain = 1.0f;
    float smoothedMakeUp = 0.0f;
    float smoothedThresholdDb = 0.0f;
    float totalGain = 0.0f;
};
} // namespace DSPLib
