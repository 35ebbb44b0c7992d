#pragma once

#include "framework/FlushDenormals.h"
#include "framework/MultiChannelFx.h"
#include "framework/SampleRate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace zuntbench
{
inline constexpr int kRate = 48000;
inline constexpr int kBlock = 128;

// Every timed loop runs under a DSPLib::ScopedFlushDenormals, as every block of the engine does, so
// that the figures are those of the engine.

/** Reports "cpu_s_per_audio_s", CPU time per second of audio, for a loop that processes
    audioSecondsPerIteration of audio in each timed iteration. */
inline void reportCpuPerAudioSecond (benchmark::State& state, double audioSecondsPerIteration)
{
    state.counters["cpu_s_per_audio_s"] = benchmark::Counter (audioSecondsPerIteration,
                                                              benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

/** Stereo 128-sample blocks for an effect: one second of noise made once, so that a block only
    copies its slice and the figure is the processing's own cost. */
class StereoFeed
{
public:
    StereoFeed()
    {
        std::mt19937 generator (1);
        std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
        for (auto& v : noise)
            v = uniform (generator);
    }

    /** The next slice of the noise (the right channel one sample later than the left). */
    DSPLib::ProcessBlock& noiseBlock()
    {
        std::copy_n (noise.begin() + long (position), kBlock, left.begin());
        std::copy_n (noise.begin() + long (position) + 1, kBlock, right.begin());
        position = (position + kBlock) % size_t (kRate);
        return block;
    }

    DSPLib::ProcessBlock& silentBlock()
    {
        std::fill (left.begin(), left.end(), 0.0f);
        std::fill (right.begin(), right.end(), 0.0f);
        return block;
    }

    /** Keeps the compiler from dropping the work that produced the outputs. */
    void keepOutputs()
    {
        benchmark::DoNotOptimize (outL.data());
        benchmark::DoNotOptimize (outR.data());
        benchmark::ClobberMemory();
    }

private:
    std::vector<float> noise = std::vector<float> (size_t (kRate) + kBlock + 1);
    std::vector<float> left = std::vector<float> (kBlock), right = std::vector<float> (kBlock);
    std::vector<float> outL = std::vector<float> (kBlock), outR = std::vector<float> (kBlock);
    float* in[2] = { left.data(), right.data() };
    float* out[2] = { outL.data(), outR.data() };
    DSPLib::ProcessBlock block { 2, kBlock, in, out, in };
    size_t position = 0;
};

/** Feeds stereo noise in 128-sample blocks at 48 kHz to process(block) once per iteration. */
template <typename Process>
void runBlocks (benchmark::State& state, Process&& process)
{
    StereoFeed feed;
    const DSPLib::ScopedFlushDenormals flushDenormals;
    for (auto _ : state)
    {
        process (feed.noiseBlock());
        feed.keepOutputs();
    }
    reportCpuPerAudioSecond (state, double (kBlock) / kRate);
    DSPLib::setProcessSampleRate (44100.0f);
}

/** The cost of silence after a note, which is where filter tails decay below the normal float
    range: each iteration plays a quarter second of noise and a second of silence untimed, then
    times one more second of silence. */
template <typename Process>
void runSilenceAfterNote (benchmark::State& state, Process&& process)
{
    constexpr int kNoteBlocks = kRate / kBlock / 4;
    constexpr int kSecondBlocks = kRate / kBlock;
    StereoFeed feed;
    const DSPLib::ScopedFlushDenormals flushDenormals;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < kNoteBlocks; ++i)
            process (feed.noiseBlock());
        for (int i = 0; i < kSecondBlocks; ++i)
            process (feed.silentBlock());
        state.ResumeTiming();
        for (int i = 0; i < kSecondBlocks; ++i)
        {
            process (feed.silentBlock());
            feed.keepOutputs();
        }
    }
    reportCpuPerAudioSecond (state, double (kSecondBlocks * kBlock) / kRate);
    DSPLib::setProcessSampleRate (44100.0f);
}

/** One effect by type id, two channels, switched on. */
class StereoEffect
{
public:
    explicit StereoEffect (const std::string& id) : fx (id)
    {
        fx.setNumChannels (2);
        fx.setSampleRate (float (kRate));
        fx.powerOn (true);
    }

    void operator() (DSPLib::ProcessBlock& block) { fx.process (block); }

private:
    DSPLib::MultiChannelFx fx;
};

/** Effects by type id in series, each a StereoEffect. */
class StereoChain
{
public:
    explicit StereoChain (std::initializer_list<const char*> ids)
    {
        for (const char* id : ids)
            chain.push_back (std::make_unique<StereoEffect> (id));
    }

    /** Each block reads what the one before wrote; the block's arrays are as they came. */
    void operator() (DSPLib::ProcessBlock& block)
    {
        for (auto& fx : chain)
        {
            (*fx) (block);
            std::swap (block.in, block.out);
        }
        std::swap (block.in, block.out);
    }

private:
    std::vector<std::unique_ptr<StereoEffect>> chain;
};

inline void runEffect (benchmark::State& state, const std::string& id)
{
    StereoEffect fx (id);
    runBlocks (state, fx);
}
} // namespace zuntbench
