#include "HostRateBridge.h"

#include <algorithm>
#include <cstring>

namespace qm::zunt
{
namespace
{
    bool isChainRate (int64_t rate)
    {
        return std::find (std::begin (HostRateBridge::kChainRates), std::end (HostRateBridge::kChainRates), rate)
               != std::end (HostRateBridge::kChainRates);
    }

    void copy (const float* from, float* to, int32_t n)
    {
        if (n > 0 && from != to)
            std::memmove (to, from, sizeof (float) * static_cast<size_t> (n));
    }
} // namespace

HostRateBridge::Plan HostRateBridge::planFor (int32_t hostRate)
{
    Plan result;
    if (hostRate <= 0)
        return result;
    if (isChainRate (hostRate))
    {
        result.chainRate = hostRate;
        return result;
    }
    for (int32_t k = 1; k <= kMaxSteps; ++k)
        if (isChainRate (int64_t (hostRate) << k))
            return { int32_t (int64_t (hostRate) << k), k, true };
    for (int32_t k = 1; k <= kMaxSteps; ++k)
        if ((hostRate % (1 << k)) == 0 && isChainRate (hostRate >> k))
            return { hostRate >> k, -k, true };
    return { hostRate, 0, false };
}

HostRateBridge::HostRateBridge() = default;

void HostRateBridge::prepare (const Plan& newPlan, int32_t channels)
{
    plan = newPlan;
    preparedChannels = std::clamp (channels, 0, kMaxChannels);
    const int32_t f = factor();
    const auto room = size_t (kMaxChainBlock) * size_t (f) + size_t (f);
    for (auto& channel : perChannel)
    {
        channel.chainIn.assign (size_t (kMaxChainBlock), 0.0f);
        channel.chainOut.assign (size_t (kMaxChainBlock), 0.0f);
        channel.work.assign (room, 0.0f);
        channel.pending.assign (room, 0.0f);
        channel.ready.assign (room, 0.0f);
        channel.pendingCount = 0;
        // A lowered bridge owes the host one unfinished group: it starts with that many zeros.
        channel.readyCount = plan.factorLog2 < 0 ? f - 1 : 0;
        for (int32_t s = 0; s < kMaxSteps; ++s)
            channel.steps[size_t (s)] = s < std::abs (plan.factorLog2) ? std::make_unique<DSPLib::AudioUpDnStep> (uint32_t (room))
                                                                       : nullptr;
    }
}

void HostRateBridge::process (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs, int32_t channels,
                              int32_t n)
{
    channels = std::min (channels, preparedChannels);
    if (channels <= 0 || n <= 0)
        return;
    if (plan.factorLog2 > 0)
        processRaised (chain, inputs, outputs, channels, n);
    else if (plan.factorLog2 < 0)
        processLowered (chain, inputs, outputs, channels, n);
    else
        processDirect (chain, inputs, outputs, channels, n);
}

void HostRateBridge::runChain (IAudioProcessorManager& chain, int32_t channels, int32_t chainSamples)
{
    for (int32_t c = 0; c < channels; ++c)
    {
        Channel& channel = perChannel[size_t (c)];
        // An inactive chain leaves its outputs alone: they then carry the input, as the host's own
        // buffer would.
        copy (channel.chainIn.data(), channel.chainOut.data(), chainSamples);
        chainInViews[size_t (c)].attach (channel.chainIn.data(), chainSamples);
        chainOutViews[size_t (c)].attach (channel.chainOut.data(), chainSamples);
    }
    audioprocessor::AudioBuffers buffers { channels, chainInViews.data(), chainOutViews.data(), nullptr };
    chain.process (&buffers);
}

void HostRateBridge::processDirect (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs,
                                    int32_t channels, int32_t n)
{
    for (int32_t offset = 0; offset < n; offset += kMaxChainBlock)
    {
        const int32_t m = std::min (kMaxChainBlock, n - offset);
        for (int32_t c = 0; c < channels; ++c)
        {
            chainInViews[size_t (c)].attach (inputs[c].getData() + offset, m);
            chainOutViews[size_t (c)].attach (outputs[c].getData() + offset, m);
            copy (inputs[c].getData() + offset, outputs[c].getData() + offset, m);
        }
        audioprocessor::AudioBuffers buffers { channels, chainInViews.data(), chainOutViews.data(), nullptr };
        chain.process (&buffers);
    }
}

void HostRateBridge::processRaised (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs,
                                    int32_t channels, int32_t n)
{
    const int32_t steps = plan.factorLog2;
    const int32_t f = factor();
    const int32_t hostChunk = kMaxChainBlock / f;
    for (int32_t offset = 0; offset < n; offset += hostChunk)
    {
        const int32_t m = std::min (hostChunk, n - offset);
        for (int32_t c = 0; c < channels; ++c)
        {
            Channel& channel = perChannel[size_t (c)];
            const float* source = inputs[c].getData() + offset;
            int32_t length = m;
            for (int32_t s = 0; s < steps; ++s)
            {
                // Ping-pong so that a step never writes the samples it reads.
                float* target = s == steps - 1 ? channel.chainIn.data() : channel.work.data();
                channel.steps[size_t (s)]->raise (source, target, uint32_t (length));
                source = target;
                length *= 2;
            }
        }
        runChain (chain, channels, m * f);
        for (int32_t c = 0; c < channels; ++c)
        {
            Channel& channel = perChannel[size_t (c)];
            int32_t length = m * f;
            for (int32_t s = steps - 1; s >= 0; --s)
            {
                length /= 2;
                channel.steps[size_t (s)]->lower (channel.chainOut.data(), channel.chainOut.data(), uint32_t (length));
            }
            copy (channel.chainOut.data(), outputs[c].getData() + offset, m);
        }
    }
}

void HostRateBridge::processLowered (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs,
                                     int32_t channels, int32_t n)
{
    const int32_t steps = -plan.factorLog2;
    const int32_t f = factor();
    for (int32_t offset = 0; offset < n;)
    {
        const int32_t take = std::min (n - offset, kMaxChainBlock * f - perChannel[0].pendingCount);
        int32_t groups = 0;
        for (int32_t c = 0; c < channels; ++c)
        {
            Channel& channel = perChannel[size_t (c)];
            copy (inputs[c].getData() + offset, channel.pending.data() + channel.pendingCount, take);
            channel.pendingCount += take;
            groups = channel.pendingCount / f;
            int32_t length = groups * f;
            const float* source = channel.pending.data();
            for (int32_t s = 0; s < steps; ++s)
            {
                length /= 2;
                float* target = s == steps - 1 ? channel.chainIn.data() : channel.work.data();
                channel.steps[size_t (s)]->lower (source, target, uint32_t (length));
                source = target;
            }
        }
        if (groups > 0)
            runChain (chain, channels, groups);
        for (int32_t c = 0; c < channels; ++c)
        {
            Channel& channel = perChannel[size_t (c)];
            if (groups > 0)
            {
                const float* source = channel.chainOut.data();
                int32_t length = groups;
                for (int32_t s = steps - 1; s >= 0; --s)
                {
                    float* target = s == 0 ? channel.ready.data() + channel.readyCount : channel.work.data();
                    channel.steps[size_t (s)]->raise (source, target, uint32_t (length));
                    source = target;
                    length *= 2;
                }
                channel.readyCount += groups * f;
                channel.pendingCount -= groups * f;
                copy (channel.pending.data() + groups * f, channel.pending.data(), channel.pendingCount);
            }
            // At least take samples are ready: the bridge started owing f - 1 and produces whole groups.
            copy (channel.ready.data(), outputs[c].getData() + offset, take);
            channel.readyCount -= take;
            copy (channel.ready.data() + take, channel.ready.data(), channel.readyCount);
        }
        offset += take;
    }
}
} // namespace qm::zunt
