/*
 * Drives each channel through front stage, allpass sweep and back stage in bounded pieces, with
 * the models' hooks supplying the differences. A non-finite output raises a flag that stays up
 * until the next reset, which then clears more than an ordinary one.
 */
#include "SweptAllpassFx.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
SweptAllpassFx::SweptAllpassFx (ParameterTable table, Design d) : FxCommon (table), design (d) {}

void SweptAllpassFx::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = design.stereo ? 2 : 1;
}

void SweptAllpassFx::reset()
{
    // With resetClearsStages off and only finite output so far, a reset changes nothing here.
    if (design.resetClearsStages || turnedNonFinite)
        for (AllpassSweep::Channel& channel : channels)
            channel.clearStages();
    if (turnedNonFinite)
    {
        // The last output is fed back into the cascade, so a NaN left here would spoil the freshly
        // cleared stages.
        for (AllpassSweep::Channel& channel : channels)
            channel.lastOutput = 0.0f;
        clearOwnStates();
        turnedNonFinite = false;
    }
}

void SweptAllpassFx::onSampleRateChanged()
{
    // The reset comes before the redesign, so the model's hook has the last word on a rate change.
    if (design.rateChangeResets)
        reset();
    redesign();
}

void SweptAllpassFx::process (ProcessBlock& block)
{
    processBlockWithPower (block, [this] (const ProcessBlock& part) {
        const float rate = getSampleRate();
        const int32_t running = std::min (part.numChannels, design.stereo ? 2 : 1);
        // Holds whatever a model returns to the stages a channel has, and to at least one.
        const int32_t stages = std::clamp (stageCount(), int32_t (1), AllpassSweep::kMaxStages);
        forEachChunk (part.numSamples, [&] (int32_t offset, int32_t n) {
            for (int32_t c = 0; c < running; ++c)
            {
                AllpassSweep::Channel& channel = channels[size_t (c)];
                // Both channels share scratch, so one channel's piece must be through the sweep
                // before the next calls its front stage.
                const float* x = frontStage (c, part.in[c] + offset, scratch.data(), n);
                float* y = part.out[c] + offset;
                sweep.run (channel, x, y, n, stages, rate, [&] (float sample, float fedBack, int32_t phase) {
                    return cascadeInput (sample, fedBack, phase, rate);
                });
                backStage (c, y, n);
                // One test per piece, on its last sample; n is at least 1 because empty blocks
                // yield no pieces.
                if (! std::isfinite (y[n - 1]))
                    turnedNonFinite = true;
            }
        });
        // Channels beyond those the model runs pass through unchanged.
        for (int32_t c = running; c < part.numChannels; ++c)
            std::copy_n (part.in[c], part.numSamples, part.out[c]);
    });
}
} // namespace DSPLib
