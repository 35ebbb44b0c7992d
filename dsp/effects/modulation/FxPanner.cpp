#include "FxPanner.h"

#include "Glide.h"
#include "TempoSyncedRate.h"

#include "framework/KnobTaper.h"

namespace DSPLib
{
FxPanner::FxPanner() : FxCommon (kParameters)
{
    applyDefaults();
}

void FxPanner::onSampleRateChanged()
{
    applyAllParameters();
}

LfoShape FxPanner::shapeFor (float value)
{
    const double v = value;
    if (v < 0.0005)
        return LfoShape::cosine;
    if (v < 0.0015)
        return LfoShape::triangle;
    if (v < 0.0025)
        return LfoShape::square;
    if (v < 0.0035)
        return LfoShape::slowRiseRamp;
    return LfoShape::fastRiseRamp;
}

float FxPanner::freeRate (float value)
{
    return float (double (KnobTaper::defaultLaw (value)) * 9.92 + 0.08);
}

void FxPanner::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kRate:
        case kSync:
            // The tempo is read here only: a synced rate follows a new tempo at the next write.
            targetRate = getParameter (kSync) >= 0.5f ? tempoSyncedRate (getParameter (kRate), getTempo())
                                                      : freeRate (getParameter (kRate));
            break;
        case kDepth: targetDepth = value; break;
        case kShape: shape = shapeFor (value); break;
        default: break;
    }
}

float FxPanner::nextShare (float sampleRate)
{
    Glide::step (rate, targetRate, Glide::kRate);
    // At 0.05 % a step rounds away 6e-5 short of the target; landing on it makes depth 1 switch the
    // whole sum and depth 0 split it exactly in half.
    Glide::stepAndSnap (depth, targetDepth, Glide::kDepth, 1.0e-4f);
    // The rate starts at 0 and glides up; the counter runs at least at the LFOs' slowest rate.
    const float r = clampLfoRate (rate);
    const float e = counter.value (shape, r, sampleRate);
    counter.advance (r, sampleRate);
    return (depth * e + 1.0f) * 0.5f;
}

void FxPanner::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        const float fs = getSampleRate();
        if (part.numChannels < 1)
            return;
        const bool stereo = part.numChannels >= 2;
        for (int32_t i = 0; i < part.numSamples; ++i)
        {
            const float g = nextShare (fs);
            const float x0 = part.in[0][i];
            // One channel: the sum is input 0, and output 1 does not exist.
            const float x1 = stereo ? part.in[1][i] : 0.0f;
            part.out[0][i] = g * x1 + g * x0;
            if (stereo)
                part.out[1][i] = (1.0f - g) * x1 + (1.0f - g) * x0;
        }
    });
}
} // namespace DSPLib
