// The convolution engine: cabinet-sized kernels at 96 kHz in stereo, FFT path against the
// direct form, and the sweep that places the automatic crossover between them.

#include "BenchSupport.h"

#include "framework/Convolution.h"

#include <random>
#include <vector>

namespace
{
using Method = DSPLib::StreamingConvolver::Method;
constexpr int kCabinetRate = 96000;

std::vector<float> seededNoise (int n, unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<float> s (static_cast<size_t> (n));
    for (auto& v : s)
        v = uniform (generator);
    return s;
}

/** Stereo: one convolver per channel, blocks of the prepared size. Arguments: taps, block, method. */
void convolveStereo (benchmark::State& state)
{
    const int numTaps = int (state.range (0));
    const int block = int (state.range (1));
    const auto method = Method (state.range (2));

    const auto taps = seededNoise (numTaps, 1);
    DSPLib::StreamingConvolver channels[2];
    std::vector<float> in[2] = { seededNoise (block, 2), seededNoise (block, 3) };
    std::vector<float> out[2] = { std::vector<float> (size_t (block)), std::vector<float> (size_t (block)) };
    for (auto& c : channels)
    {
        c.prepare (numTaps, block, method);
        c.setTaps (taps.data(), numTaps);
    }

    const DSPLib::ScopedFlushDenormals flushDenormals;
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
            channels[c].process (in[c].data(), out[c].data(), block);
        benchmark::DoNotOptimize (out[0].data());
        benchmark::DoNotOptimize (out[1].data());
        benchmark::ClobberMemory();
    }
    zuntbench::reportCpuPerAudioSecond (state, double (block) / kCabinetRate);
}

// The cabinet case: 1025 taps at 96 kHz, 64- and 128-sample blocks.
BENCHMARK (convolveStereo)
    ->ArgNames ({ "taps", "block", "method" })
    ->ArgsProduct ({ { 1025 }, { 64, 128 }, { int64_t (Method::direct), int64_t (Method::partitionedFft) } });

// Crossover sweep (method 1 = direct, 2 = FFT) for the partition sizes the engine uses (blocks of
// one partition).
BENCHMARK (convolveStereo)
    ->Name ("convolveStereo/crossover")
    ->ArgNames ({ "taps", "block", "method" })
    ->ArgsProduct ({ { 32, 48, 64, 96, 128, 160, 192, 256, 320, 384, 512 },
                     { 32, 64, 256, 1024 },
                     { int64_t (Method::direct), int64_t (Method::partitionedFft) } })
    ->MinTime (0.05);
} // namespace
