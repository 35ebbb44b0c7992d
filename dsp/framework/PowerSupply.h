#pragma once

#include "LibCommon.h"

#include <cstdint>
#include <limits>

namespace DSPLib
{
/** Supply sag: a peak envelope (attack and release one-poles on |x|) drives a gain reduction
    above a threshold, gain = 1/ratio + (1 − 1/ratio)·threshold/envelope, continuous at the
    threshold and tending to 1/ratio for a large envelope. Passes audio unchanged until setup.
    The envelope carries across blocks. */
class PowerSupply : public LibCommon
{
public:
    /** Times in seconds at sampleRate; threshold is a linear amplitude; ratio must be above 1.
        Owners call it from their onSampleRateChanged with their own rate, before the first block. */
    void setup (float attackSeconds, float releaseSeconds, float threshold, float ratio, float sampleRate);
    /** In place allowed. */
    void process (const float* in, float* out, uint32_t n);

    float getAttack() const { return attack; }
    float getRelease() const { return release; }
    float getThreshold() const { return threshold; }
    float getRatio() const { return ratio; }
    float getEnvelope() const { return envelope; }

private:
    float attack = 0.0f;
    float release = 0.0f;
    float threshold = std::numeric_limits<float>::infinity();
    float ratio = 1.0f;
    float k1 = 0.0f; ///< 1 / (ratio − 1)
    float k2 = 1.0f; ///< (ratio − 1) / ratio
    float envelope = 0.0f;
};
} // namespace DSPLib
