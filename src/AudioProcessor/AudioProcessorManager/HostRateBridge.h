#pragma once

#include "IAudioProcessorManager.h"

#include "framework/AudioUpDn.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm::zunt
{
/** Runs the chain in blocks of one fixed length, at a rate its tables were made for.

    Block length: the chain always processes kChainBlock samples at a time, at the same positions
    of the stream, through a FIFO on the host side. So its result does not depend on how the host
    cuts its blocks (0, 1 or 4096 samples alike), a parameter written between two host blocks takes
    effect at the start of the chain block holding that position, and the output is late by one
    group of host samples less one (getLatency), which the processor reports to the host.

    Rate: the effect library's tabled responses (cabinets, tone stacks, anti-alias steps) exist for
    a few rates; at any other rate an effect would use a neighbouring rate's table and sound
    shifted. So a host rate that is a power-of-two multiple of a chain rate (16, 22.05, 24, 64,
    176.4, 192, 352.8, 384 kHz ...) is bridged through the library's factor-2 steps: raised once or
    twice for a slow host, lowered for a fast one, and brought back to the host rate after the
    chain. Only a host rate with no such relation runs the chain at the host rate itself, every
    filter designed for it and the tabled responses taken from the nearest table rate.

    Threads: prepare on the preparing thread, never while process runs; process on the audio
    thread, allocation- and lock-free. */
class HostRateBridge
{
public:
    /** The rates the chain is run at, the ones the library has complete tables for. */
    static constexpr int32_t kChainRates[] = { 32000, 44100, 48000, 88200, 96000 };
    /** Samples per chain block, at the chain rate. */
    static constexpr int32_t kChainBlock = 64;
    static constexpr int32_t kMaxChannels = 2;
    static constexpr int32_t kMaxSteps = 2;

    struct Plan
    {
        int32_t chainRate = 44100;
        /** Chain rate = host rate x 2^factorLog2: > 0 raises, < 0 lowers, 0 runs at the host rate. */
        int32_t factorLog2 = 0;
        /** False when the host rate has no power-of-two relation to a chain rate. */
        bool tabled = true;
    };

    /** The chain rate for a host rate (truncated to whole Hz): the rate itself when it is a chain
        rate, else the nearest power-of-two relation, raising tried before lowering. */
    static Plan planFor (int32_t hostRate);

    HostRateBridge();

    /** May allocate: the steps and the buffers for the plan and channel count; starts the FIFO
        anew (one group less one sample of silence owed). */
    void prepare (const Plan& plan, int32_t channels);
    const Plan& getPlan() const { return plan; }
    /** Host samples the output is late by: the FIFO's group less one, plus the rate steps' filter
        delay, measured on an impulse when the bridge was prepared. */
    int32_t getLatency() const { return latency; }

    /** Audio thread: n samples per channel from inputs, through the chain, into outputs (outputs
        may be attached to the host's memory; inputs are read only). */
    void process (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs, int32_t channels,
                  int32_t n);

private:
    /** The FIFOs and work buffers of one channel. */
    struct Channel
    {
        /** Host samples of the group being gathered, and host samples ready to go out. */
        std::vector<float> pending, ready;
        std::vector<float> chainIn, chainOut, work;
        int32_t readyCount = 0;
        std::array<std::unique_ptr<DSPLib::AudioUpDnStep>, kMaxSteps> steps;
    };

    /** Audio thread: one gathered group through the steps and the chain, onto the ready samples. */
    void runGroup (IAudioProcessorManager& chain, int32_t channels);
    /** prepare without measuring the latency. */
    void prepareBuffers (const Plan& plan, int32_t channels);
    /** Not while processing: where an impulse comes out of a bridge of this plan. */
    static int32_t measureLatency (const Plan& plan);
    void toChainRate (Channel& channel);
    void fromChainRate (Channel& channel);

    Plan plan;
    /** Host samples per chain block. */
    int32_t group = kChainBlock;
    int32_t pendingCount = 0;
    int32_t preparedChannels = 0;
    int32_t latency = 0;
    std::array<Channel, kMaxChannels> perChannel;
    std::array<DSPLib::FloatBuffer, kMaxChannels> chainInViews, chainOutViews;
};
} // namespace qm::zunt
