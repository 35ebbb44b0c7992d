#include "BenchSupport.h"

#include "framework/CabSim.h"

#include <random>
#include <vector>

// The heaviest cabinet case an amp model runs: 1025 taps at 96 kHz, both channels, 128-sample
// blocks. "cpu_s_per_audio_s" is CPU time per second of audio at that rate.
static void BM_CabSim96kHz1025TapsStereo (benchmark::State& state)
{
    constexpr int kRate = 96000, kBlock = 128;
    DSPLib::setProcessSampleRate (float (kRate));
    DSPLib::CabSim channels[2];
    for (auto& cab : channels)
        cab.setCabinet (30, float (kRate)); // re-timed to 2051 samples, so all 1025 taps are non-zero

    std::mt19937 generator (1);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<float> in[2] = { std::vector<float> (kBlock), std::vector<float> (kBlock) };
    std::vector<float> out[2] = { std::vector<float> (kBlock), std::vector<float> (kBlock) };

    const DSPLib::ScopedFlushDenormals flushDenormals;
    for (auto _ : state)
    {
        for (int c = 0; c < 2; ++c)
        {
            for (auto& v : in[c])
                v = uniform (generator);
            channels[c].process (in[c].data(), out[c].data(), kBlock);
        }
        benchmark::DoNotOptimize (out[0].data());
        benchmark::DoNotOptimize (out[1].data());
        benchmark::ClobberMemory();
    }
    zuntbench::reportCpuPerAudioSecond (state, double (kBlock) / kRate);
    DSPLib::setProcessSampleRate (44100.0f);
}
BENCHMARK (BM_CabSim96kHz1025TapsStereo);
