/*
 * Wraps the swept delay as an effect with one or two running channels. process() runs each channel
 * through the sweep and then through the model's backStage(), and notes whether the pass ended in
 * a non-finite value. That flag stays set until reset(), which then clears the feedback memory and
 * the model's filters as well as the lines.
 */
#include "SweptDelayFx.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
SweptDelayFx::SweptDelayFx (ParameterTable table, Design d)
    : FxCommon (table), sweep (d.sweep), design (d),
      channels { { SweptDelay::Channel (d.lineLength), SweptDelay::Channel (d.lineLength) } }
{
    // Current and target start equal, so nothing glides until a model or a parameter moves a
    // target.
    sweep.current = d.start;
    sweep.target = d.start;
}

void SweptDelayFx::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = design.stereo ? 2 : 1;
}

void SweptDelayFx::reset()
{
    for (SweptDelay::Channel& channel : channels)
        channel.line.clearSamples();
    if (turnedNonFinite)
    {
        for (SweptDelay::Channel& channel : channels)
            channel.last = 0.0f;
        clearOwnStates();
        turnedNonFinite = false;
    }
}

void SweptDelayFx::onSampleRateChanged()
{
    for (SweptDelay::Channel& channel : channels)
        channel.line.clear();
    redesign();
    applyAllParameters();
}

void SweptDelayFx::process (ProcessBlock& block)
{
    processBlockWithPower (block, [this] (const ProcessBlock& part) {
        const int32_t n = part.numSamples;
        if (part.numChannels < 1 || n <= 0)
            return;
        const float rate = getSampleRate();
        const int32_t running = std::min (part.numChannels, design.stereo ? 2 : 1);
        for (int32_t c = 0; c < running; ++c)
        {
            SweptDelay::Channel& channel = channels[size_t (c)];
            // Channel 0 has to run first, since it alone moves the glides that channel 1 reads.
            if (c == 0)
                sweep.runLeading (channel, part.in[c], part.out[c], n, rate);
            else
                sweep.runFollowing (channel, part.in[c], part.out[c], n, rate, design.followerSign);
            backStage (c, part.out[c], n);
            // Tests the last sample of the pass, after the model's own filter has run.
            if (! std::isfinite (part.out[c][n - 1]))
                turnedNonFinite = true;
        }
        // Channels beyond the running ones pass their input through unchanged.
        for (int32_t c = running; c < part.numChannels; ++c)
            std::copy_n (part.in[c], n, part.out[c]);
    });
}
} // namespace DSPLib
