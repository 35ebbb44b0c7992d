#pragma once

#include <algorithm>
#include <cmath>

namespace DSPLib
{
/** The peak envelope of the compressors, limiters and envelope filters: each sample the envelope
    first decays by the release share, then a larger magnitude charges it by the attack share.
    Shares come from time constants: 1 − e^(−1/samples). Held by value; the owner's audio thread
    (or while not processing) is the only caller. */
class PeakFollower
{
public:
    /** The per-sample share of a time constant `samples` long; a length the tables cannot produce
        (0, negative) is held at 1e-6 samples, so the exponential never sees 0 or infinity. */
    static float coefficientFor (double samples) { return float (1.0 - std::exp (-1.0 / std::max (samples, 1.0e-6))); }
    /** The share of `seconds` at a rate. */
    static float coefficientFor (float seconds, float sampleRate) { return coefficientFor (double (seconds) * double (sampleRate)); }

    void setAttackCoefficient (float share) { attackCoefficient = share; }
    void setReleaseCoefficient (float share) { releaseCoefficient = share; }

    /** One sample's magnitude under a release share of the owner's choice; true when the envelope
        rose. */
    bool follow (float magnitude, float release)
    {
        envelope -= envelope * release;
        if (! (magnitude > envelope))
            return false;
        envelope += (magnitude - envelope) * attackCoefficient;
        return true;
    }
    /** One sample's magnitude under the release share; the envelope after it. */
    float step (float magnitude)
    {
        follow (magnitude, releaseCoefficient);
        return envelope;
    }
    /** Forgets the signal; the shares stay. */
    void reset() { envelope = 0.0f; }

    float getEnvelope() const { return envelope; }
    float getAttackCoefficient() const { return attackCoefficient; }
    float getReleaseCoefficient() const { return releaseCoefficient; }

private:
    float attackCoefficient = 1.0f;
    float releaseCoefficient = 1.0f;
    float envelope = 0.0f;
};
} // namespace DSPLib
