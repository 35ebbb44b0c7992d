#include "BenchSupport.h"

#include "framework/FxRegistry.h"

#include <cstring>
#include <random>

// Every classic amp model at its defaults: one instance (one channel through the wrapper), 48 kHz,
// 128-sample blocks of noise at a guitar's level. Registered from the registry, so a new amp class
// is measured the moment it is built.

namespace
{
void runAmp (benchmark::State& state, const std::string& id)
{
    DSPLib::MultiChannelFx fx (id);
    fx.setNumChannels (1);
    fx.setSampleRate (float (zuntbench::kRate));
    fx.updateSampleRate();
    fx.powerOn (true);

    std::vector<float> noise (size_t (zuntbench::kRate) + zuntbench::kBlock);
    std::mt19937 generator (1);
    std::uniform_real_distribution<float> uniform (-0.25f, 0.25f);
    for (float& v : noise)
        v = uniform (generator);
    std::vector<float> out (size_t (zuntbench::kBlock));
    float* outPtr = out.data();
    size_t position = 0;

    const DSPLib::ScopedFlushDenormals flushDenormals;
    for (auto _ : state)
    {
        float* inPtr = noise.data() + position;
        DSPLib::ProcessBlock block { 1, zuntbench::kBlock, &inPtr, &outPtr, &inPtr };
        fx.process (block);
        position = (position + size_t (zuntbench::kBlock)) % size_t (zuntbench::kRate);
        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }
    zuntbench::reportCpuPerAudioSecond (state, double (zuntbench::kBlock) / zuntbench::kRate);
    DSPLib::setProcessSampleRate (44100.0f);
}

const bool registered = [] {
    for (const auto& row : DSPLib::FxRegistry::getTypeTable())
        if (row.factory != nullptr && std::strncmp (row.className, "amp", 3) == 0)
            benchmark::RegisterBenchmark ((std::string ("BM_Amp/") + row.id).c_str(),
                                          [id = std::string (row.id)] (benchmark::State& state) { runAmp (state, id); });
    return true;
}();
} // namespace
