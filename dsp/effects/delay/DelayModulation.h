#pragma once

#include "effects/modulation/Glide.h"
#include "effects/modulation/ModulationLfo.h"

namespace DSPLib
{
/** The cosine modulation of the pedal-designer delays' reads, in samples: per sample the rate
    glides 1 % and the depth 0.05 % of the way to their targets, then the LFO gives
    depth·cos(2π·rate·n/fs) on its whole-period counter. One serves every line of the main and the
    stereo modes; each tape head runs its own. Audio thread. */
class DelayModulation
{
public:
    /** Audio thread: one sample's offset for depthTarget samples at rateTarget Hz. */
    float next (float depthTarget, float rateTarget, float sampleRate)
    {
        Glide::step (rate, rateTarget, Glide::kRate);
        Glide::step (depth, depthTarget, Glide::kDepth);
        const float value = depth * counter.value (LfoShape::cosine, rate, sampleRate);
        counter.advance (rate, sampleRate);
        return value;
    }

    float getDepth() const { return depth; }
    float getRate() const { return rate; }

private:
    float depth = 0.0f;
    float rate = 0.0f;
    LfoCounter counter;
};
} // namespace DSPLib
