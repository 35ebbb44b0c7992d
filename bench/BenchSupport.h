#pragma once

#include "framework/MultiChannelFx.h"
#include "framework/SampleRate.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zuntbench
{
inline constexpr int kRate = 48000;
inline constexpr int kBlock = 128;

/** Feeds stereo noise in 128-sample blocks at 48 kHz to process(block) once per iteration. The
    noise is made once and each block only copies its slice, so the figure is the processing's own
    cost. The reported "cpu_s_per_audio_s" counter is CPU time per second of audio. */
template <typename Process>
void runBlocks (benchmark::State& state, Process&& process)
{
    std::mt19937 generator (1);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<float> noise (size_t (kRate) + kBlock + 1);
    for (auto& v : noise)
        v = uniform (generator);

    std::vector<float> left (kBlock), right (kBlock), outL (kBlock), outR (kBlock);
    float* in[2] = { left.data(), right.data() };
    float* out[2] = { outL.data(), outR.data() };
    DSPLib::ProcessBlock block { 2, kBlock, in, out, in };

    size_t position = 0;
    for (auto _ : state)
    {
        std::copy_n (noise.begin() + long (position), kBlock, left.begin());
        std::copy_n (noise.begin() + long (position) + 1, kBlock, right.begin());
        position = (position + kBlock) % size_t (kRate);
        process (block);
        benchmark::DoNotOptimize (outL.data());
        benchmark::ClobberMemory();
    }
    state.counters["cpu_s_per_audio_s"] = benchmark::Counter (double (kBlock) / kRate, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    DSPLib::setProcessSampleRate (44100.0f);
}

/** One effect by type id, two channels, switched on. */
inline void runEffect (benchmark::State& state, const std::string& id)
{
    DSPLib::MultiChannelFx fx (id);
    fx.setNumChannels (2);
    fx.setSampleRate (float (kRate));
    fx.powerOn (true);
    runBlocks (state, [&] (DSPLib::ProcessBlock& block) { fx.process (block); });
}
} // namespace zuntbench
