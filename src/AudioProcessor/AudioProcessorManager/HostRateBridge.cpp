/*
 * Cuts a host stream of any block size into fixed chain blocks and converts the rate around the
 * chain. planFor picks the conversion and prepare builds the buffers and steps for it; both come
 * before process, which gathers host samples in pending, lets runGroup convert and run each full
 * group, and hands samples out of ready. The channels share pendingCount and so advance in
 * lockstep, while each has its own ready samples and rate steps. prepare also finds the delay of
 * the rate steps by sending an impulse through a second bridge.
 */
#include "HostRateBridge.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qm::zunt
{
namespace
{
    // Takes 64 bits so that a high host rate, shifted left, cannot overflow before it is compared.
    bool isChainRate (int64_t rate)
    {
        return std::find (std::begin (HostRateBridge::kChainRates), std::end (HostRateBridge::kChainRates), rate)
               != std::end (HostRateBridge::kChainRates);
    }

    void copy (const float* from, float* to, int32_t n)
    {
        // memmove rather than memcpy, because closing the gap in the ready samples copies within
        // one buffer and the ranges can overlap.
        if (n > 0 && from != to)
            std::memmove (to, from, sizeof (float) * static_cast<size_t> (n));
    }

    /** A chain that passes its input through: what the bridge's own delay is measured with. */
    class PassThrough : public IAudioProcessorManager
    {
    public:
        bool isActive() override { return true; }
        void activate() override {}
        void deactivate() override {}
        IBlock* getRoomControl() override { return nullptr; }
        IBlock* getNoiseGate() override { return nullptr; }
        IBlock* getHumReduction() override { return nullptr; }
        ISigPath* getSigPath() override { return nullptr; }
        ILevelControl* getInputLevel() override { return nullptr; }
        ILevelControl* getOutputLevel() override { return nullptr; }
        void prepare (const audioprocessor::ProcessSpec*) override {}
        void setMuted (bool) override {}
        bool process (audioprocessor::AudioBuffers*) override { return true; } // the bridge pre-fills outputs with inputs
    };
} // namespace

// For 22050 one raising step gives { 44100, 1, true }. 192000 finds nothing by raising and halves
// to { 96000, -1, true }. 50000 matches neither way and stays { 50000, 0, false }. Zero or a
// negative rate yields the default plan.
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
    // The remainder test refuses rates that match only after truncation: 88201 >> 1 is 44100, yet
    // 88201 is not twice 44100.
    for (int32_t k = 1; k <= kMaxSteps; ++k)
        if ((hostRate % (1 << k)) == 0 && isChainRate (hostRate >> k))
            return { hostRate >> k, -k, true };
    return { hostRate, 0, false };
}

HostRateBridge::HostRateBridge() = default;

void HostRateBridge::prepare (const Plan& newPlan, int32_t channels)
{
    prepareBuffers (newPlan, channels);
    latency = plan.factorLog2 == 0 ? group - 1 : measureLatency (plan);
}

void HostRateBridge::prepareBuffers (const Plan& newPlan, int32_t channels)
{
    plan = newPlan;
    preparedChannels = std::clamp (channels, 0, kMaxChannels);
    const int32_t steps = std::abs (plan.factorLog2);
    // Host samples that correspond to 64 chain samples: 32 with one raising step, 256 with two
    // lowering steps.
    group = plan.factorLog2 >= 0 ? kChainBlock >> steps : kChainBlock << steps;
    pendingCount = 0;
    // Doubled because ready can still hold group - 1 samples when a whole group is appended behind
    // them.
    const auto room = size_t (std::max (group, kChainBlock)) * 2;
    for (auto& channel : perChannel)
    {
        channel.pending.assign (room, 0.0f);
        channel.ready.assign (room, 0.0f);
        channel.chainIn.assign (size_t (kChainBlock), 0.0f);
        channel.chainOut.assign (size_t (kChainBlock), 0.0f);
        channel.work.assign (room, 0.0f);
        // Owed from the start: the FIFO hands out a group only once it is whole.
        channel.readyCount = group - 1;
        for (int32_t s = 0; s < kMaxSteps; ++s)
            channel.steps[size_t (s)] = s < steps ? std::make_unique<DSPLib::AudioUpDnStep> (uint32_t (room)) : nullptr;
    }
}

int32_t HostRateBridge::measureLatency (const Plan& plan)
{
    HostRateBridge probe;
    // Not prepare, which would measure again and recurse without end.
    probe.prepareBuffers (plan, 1);
    PassThrough chain;
    constexpr int32_t kLength = 4096;
    std::vector<float> in (size_t (kLength), 0.0f), out (size_t (kLength), 0.0f);
    in[0] = 1.0f;
    DSPLib::FloatBuffer inputs[1], outputs[1];
    inputs[0].attach (in.data(), kLength);
    outputs[0].attach (out.data(), kLength);
    probe.process (chain, inputs, outputs, 1, kLength);
    // The impulse went in at sample 0, so the index of the largest output is the delay itself.
    // Magnitudes are compared so that an inverted peak counts too.
    const auto loudest = std::max_element (out.begin(), out.end(), [] (float a, float b) { return std::fabs (a) < std::fabs (b); });
    return int32_t (loudest - out.begin());
}

void HostRateBridge::process (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs, int32_t channels,
                              int32_t n)
{
    channels = std::min (channels, preparedChannels);
    // At the top of each pass, ready plus pending samples make group - 1. With a group of 64 and a
    // first block of 100, the first pass takes 64, runs the chain and leaves 63 + 64 - 64 = 63
    // ready; the second takes 36 and leaves 27 ready and 36 pending.
    for (int32_t offset = 0; channels > 0 && offset < n;)
    {
        const int32_t take = std::min (n - offset, group - pendingCount);
        // Every channel's input for this stretch is saved before any output is written, so outputs
        // may occupy the same memory as the inputs.
        for (int32_t c = 0; c < channels; ++c)
            copy (inputs[c].getData() + offset, perChannel[size_t (c)].pending.data() + pendingCount, take);
        pendingCount += take;
        if (pendingCount == group)
        {
            runGroup (chain, channels);
            pendingCount = 0;
        }
        // At least take samples are ready: the FIFO started owing group - 1 and adds whole groups.
        for (int32_t c = 0; c < channels; ++c)
        {
            Channel& channel = perChannel[size_t (c)];
            copy (channel.ready.data(), outputs[c].getData() + offset, take);
            channel.readyCount -= take;
            copy (channel.ready.data() + take, channel.ready.data(), channel.readyCount);
        }
        offset += take;
    }
}

void HostRateBridge::runGroup (IAudioProcessorManager& chain, int32_t channels)
{
    for (int32_t c = 0; c < channels; ++c)
    {
        Channel& channel = perChannel[size_t (c)];
        toChainRate (channel);
        // An inactive chain leaves its outputs alone: they then carry the input, as the host's own
        // buffer would.
        copy (channel.chainIn.data(), channel.chainOut.data(), kChainBlock);
        chainInViews[size_t (c)].attach (channel.chainIn.data(), kChainBlock);
        chainOutViews[size_t (c)].attach (channel.chainOut.data(), kChainBlock);
    }
    audioprocessor::AudioBuffers buffers { channels, chainInViews.data(), chainOutViews.data(), nullptr };
    chain.process (&buffers);
    for (int32_t c = 0; c < channels; ++c)
    {
        Channel& channel = perChannel[size_t (c)];
        fromChainRate (channel);
        // Only after fromChainRate, which uses the old count as the position to append at.
        channel.readyCount += group;
    }
}

// Two raising steps go from 16 samples in pending to 32 in work to 64 in chainIn; two lowering
// steps go 256, 128, 64 through the same buffers.
void HostRateBridge::toChainRate (Channel& channel)
{
    const int32_t steps = std::abs (plan.factorLog2);
    const float* source = channel.pending.data();
    int32_t length = group;
    for (int32_t s = 0; s < steps; ++s)
    {
        // Ping-pong through the work buffer, so that a raising step never writes what it reads.
        float* target = s == steps - 1 ? channel.chainIn.data() : (source == channel.work.data() ? channel.pending.data() : channel.work.data());
        if (plan.factorLog2 > 0)
        {
            channel.steps[size_t (s)]->raise (source, target, uint32_t (length));
            length *= 2;
        }
        else
        {
            // lower is given the length it produces and raise the length it reads, so halving
            // comes before the call and doubling after it.
            length /= 2;
            channel.steps[size_t (s)]->lower (source, target, uint32_t (length));
        }
        source = target;
    }
    if (steps == 0)
        copy (source, channel.chainIn.data(), kChainBlock);
}

// Undoes the steps in reverse order, so each step object works between the same two rates in both
// directions. After two raising steps, 64 samples in chainOut become 32 in work and then 16 at the
// end of ready.
void HostRateBridge::fromChainRate (Channel& channel)
{
    const int32_t steps = std::abs (plan.factorLog2);
    float* const destination = channel.ready.data() + channel.readyCount;
    const float* source = channel.chainOut.data();
    int32_t length = kChainBlock;
    for (int32_t s = steps - 1; s >= 0; --s)
    {
        float* target = s == 0 ? destination : channel.work.data();
        if (plan.factorLog2 > 0)
        {
            length /= 2;
            channel.steps[size_t (s)]->lower (source, target, uint32_t (length));
        }
        else
        {
            channel.steps[size_t (s)]->raise (source, target, uint32_t (length));
            length *= 2;
        }
        source = target;
    }
    if (steps == 0)
        copy (source, destination, kChainBlock);
}
} // namespace qm::zunt
