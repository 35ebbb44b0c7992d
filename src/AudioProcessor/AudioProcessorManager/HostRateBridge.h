#pragma once

#include "IAudioProcessorManager.h"

#include "framework/AudioUpDn.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace qm::zunt
{
/** Runs the chain at a rate its tables were made for when the host runs at another.

    The effect library's tabled responses (cabinets, tone stacks, anti-alias steps) exist for a few
    rates; at any other rate an effect would use a neighbouring rate's table and sound shifted. So
    a host rate that is a power-of-two multiple of a chain rate (16, 22.05, 24, 64, 176.4, 192,
    352.8, 384 kHz ...) is bridged through the library's factor-2 steps: raised once or twice for a
    slow host, lowered for a fast one, and brought back to the host rate after the chain. Only a
    host rate with no such relation runs the chain at the host rate itself, every filter designed
    for it and the tabled responses taken from the nearest table rate.

    A host block is cut into chain blocks of at most kMaxChainBlock samples. Lowering needs whole
    pairs of host samples, so a lowered bridge keeps the samples of an unfinished group in a FIFO,
    which delays the output by factor - 1 samples beside the steps' own filter delay; the result
    does not depend on how the host cuts its blocks.

    Threads: prepare on the preparing thread, never while process runs; process on the audio
    thread, allocation- and lock-free. */
class HostRateBridge
{
public:
    /** The rates the chain is run at, the ones the library has complete tables for. */
    static constexpr int32_t kChainRates[] = { 32000, 44100, 48000, 88200, 96000 };
    static constexpr int32_t kMaxChainBlock = 1024;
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

    /** May allocate: the steps and the buffers for the plan and channel count. */
    void prepare (const Plan& plan, int32_t channels);
    const Plan& getPlan() const { return plan; }

    /** Audio thread: n samples per channel from inputs, through the chain, into outputs (outputs
        may be attached to the host's memory; inputs are read only). */
    void process (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs, int32_t channels,
                  int32_t n);

private:
    /** Chain-rate work buffers of one channel. */
    struct Channel
    {
        std::vector<float> chainIn, chainOut, work;
        /** Lowered bridges: host samples waiting for their group, and host samples ready to go out. */
        std::vector<float> pending, ready;
        int32_t pendingCount = 0, readyCount = 0;
        std::array<std::unique_ptr<DSPLib::AudioUpDnStep>, kMaxSteps> steps;
    };

    int32_t factor() const { return 1 << std::abs (plan.factorLog2); }
    void runChain (IAudioProcessorManager& chain, int32_t channels, int32_t chainSamples);
    void processDirect (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs, int32_t channels,
                        int32_t n);
    void processRaised (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs, int32_t channels,
                        int32_t n);
    void processLowered (IAudioProcessorManager& chain, DSPLib::FloatBuffer* inputs, DSPLib::FloatBuffer* outputs, int32_t channels,
                         int32_t n);

    Plan plan;
    int32_t preparedChannels = 0;
    std::array<Channel, kMaxChannels> perChannel;
    std::array<DSPLib::FloatBuffer, kMaxChannels> chainInViews, chainOutViews;
};
} // namespace qm::zunt
