/*
 * Runs two delay lines whose feedback crosses over, so that each one records what the other played
 * last. Parameter writes set a separate glide target for each side, and the block loop steps both
 * lines once per frame. The lines' last outputs are the only feedback state, and clearing the
 * lines drops the echoes.
 */
#include "FxPingPongDelay.h"

namespace DSPLib
{
namespace
{
    DelayTiming pingPongTiming()
    {
        DelayTiming timing;
        timing.syncIndex = FxPingPongDelay::kSync;
        timing.timeIndexes = { { FxPingPongDelay::kLeftTime, FxPingPongDelay::kRightTime } };
        // A new tempo by itself does not move the synced times.
        timing.followsTempo = false;
        timing.noteTextAtHalf = true;
        return timing;
    }
} // namespace

FxPingPongDelay::FxPingPongDelay() : SyncedDelay (kParameters, pingPongTiming())
{
    for (auto& line : lines)
    {
        line.glide.k = 0.01f;
        line.glide.epsilon = 0.0001f;
    }
    applyDefaults();
    onSampleRateChanged();
}

void FxPingPongDelay::onSampleRateChanged()
{
    for (auto& line : lines)
        line.clear();
    // The glide targets are in samples and must be computed again at the new rate.
    applyAllParameters();
}

void FxPingPongDelay::reset()
{
    for (auto& line : lines)
        line.clear();
}

void FxPingPongDelay::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 2;
}

float FxPingPongDelay::targetFor (int32_t, float value)
{
    // Unsynced, the left default of 0.4 gives 0.39 × 0.4 + 0.01 = 0.166 s, about 7321 samples at
    // 44.1 kHz.
    const double seconds = linearTimeSeconds (value, 0.39f, 0.01f);
    return boundedTarget (seconds * double (getSampleRate()));
}

void FxPingPongDelay::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kLeftTime: lines[kLeft].glide.target = targetFor (index, value); break;
        case kRightTime: lines[kRight].glide.target = targetFor (index, value); break;
        case kFeedback: feedback = value; break;
        case kMix: mix = value; break;
        case kSync: reapplyTimes(); break;
        default: break;
    }
}

void FxPingPongDelay::process (ProcessBlock& block)
{
    processBlockWithPower (block, [this] (const ProcessBlock& part) { processBody (part); });
}

void FxPingPongDelay::processBody (const ProcessBlock& block)
{
    if (block.numChannels < 1)
        return;
    const bool stereo = block.numChannels > 1;
    const float* inL = block.in[0];
    // With one channel both lines record the same input.
    const float* inR = stereo ? block.in[1] : block.in[0];
    RecirculatingLine& left = lines[kLeft];
    RecirculatingLine& right = lines[kRight];
    for (int32_t i = 0; i < block.numSamples; ++i)
    {
        // Both inputs are read before any output is written, so the output buffers may be the
        // input buffers.
        const float xL = inL[i];
        const float xR = inR[i];
        // Each line records its input plus what the other side played last.
        const float crossedIntoLeft = right.last * feedback;
        // Both crossed values are taken before either line steps. Otherwise the right line would
        // receive the left line's new output and the two sides would no longer be timed alike.
        const float crossedIntoRight = left.last * feedback;
        // The line's own feedback is zero because the crossed term already carries it.
        const float yL = left.step (xL + crossedIntoLeft, 0.0f);
        const float yR = right.step (xR + crossedIntoRight, 0.0f);
        if (stereo)
        {
            block.out[0][i] = yL * mix + xL;
            block.out[1][i] = yR * mix + xR;
        }
        else
        {
            block.out[0][i] = (yR + yL) * mix * 0.5f + xL;
        }
    }
}
} // namespace DSPLib
