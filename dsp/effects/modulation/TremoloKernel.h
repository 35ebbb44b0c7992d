#pragma once

#include "Glide.h"
#include "ModulationLfo.h"

namespace DSPLib
{
/** The gain law of the tremolos: an LFO (cosine, blended towards a triangle by `blend`) squared and
    scaled by the depth, so the gain peaks twice per LFO period; rate and depth glide 1 % per sample
    from 5 Hz and 0.5. The wet share `mix` of input × gain is added to the rest of the input.
    Audio thread (targets written from applyParameter); no allocation. */
class TremoloKernel
{
public:
    float inputGain = 1.0f;
    float mix = 1.0f;
    /** 0: cosine, 1: triangle. */
    float blend = 0.0f;
    float targetRate = 5.0f;
    float targetDepth = 0.5f;

    /** Audio thread: glides, the gain for this sample, and the LFO one sample on. */
    float nextGain (float sampleRate)
    {
        Glide::step (rate, targetRate, Glide::kRate);
        // The depth lands on its target: a plain 1 % glide towards 0 would stall on the smallest
        // denormal and depth 0 would never be silent.
        Glide::stepAndSnap (depth, targetDepth, Glide::kRate, kDepthSnap);
        float lfo = counter.value (LfoShape::cosine, rate, sampleRate);
        if (blend != 0.0f)
            lfo = (1.0f - blend) * lfo + blend * counter.value (LfoShape::triangle, rate, sampleRate);
        counter.advance (rate, sampleRate);
        return lfo * lfo * depth;
    }

    /** Audio thread: one sample through the mix at this sample's gain. */
    float apply (float x, float gain) const
    {
        const float c = inputGain * x;
        return mix * c * gain + (1.0f - mix) * c;
    }

    float getRate() const { return rate; }
    float getDepth() const { return depth; }

private:
    static constexpr float kDepthSnap = 1.0e-7f;

    float rate = 5.0f;
    float depth = 0.5f;
    LfoCounter counter;
};
} // namespace DSPLib
