#include "EngineNoise.h"

#include "LevelControlImpl.h"
#include "SerialAudioProcessorGroup.h"
#include "SigPathImpl.h"

#include <array>

// The graph's own overhead: the root serial group running an empty signal path, alone and between
// the two level stages, on stereo noise at 48 kHz in 128-sample blocks.
namespace
{
using qm::audioprocessor::AudioBuffers;
using qm::audioprocessor::AudioProcessor;
using qm::audioprocessor::SerialAudioProcessorGroup;

void runRoot (benchmark::State& state, std::initializer_list<AudioProcessor*> children)
{
    SerialAudioProcessorGroup root;
    for (AudioProcessor* child : children)
    {
        child->activate();
        root.insert (root.size(), child);
    }
    root.activate();
    root.configure ({ zuntbench::kRate, zuntbench::kBlock, 2 });

    zuntbench::EngineNoise noise;
    AudioBuffers& block = noise.block;

    const DSPLib::ScopedFlushDenormals flushDenormals;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize (root.process (block));
        benchmark::ClobberMemory();
    }
    zuntbench::reportCpuPerAudioSecond (state, double (zuntbench::kBlock) / zuntbench::kRate);
}
} // namespace

static void BM_RootWithEmptySigPath (benchmark::State& state)
{
    qm::zunt::SigPathImpl sigPath;
    runRoot (state, { &sigPath });
}
BENCHMARK (BM_RootWithEmptySigPath);

static void BM_RootWithLevelsAroundEmptySigPath (benchmark::State& state)
{
    qm::zunt::LevelControlImpl input, output;
    qm::zunt::SigPathImpl sigPath;
    runRoot (state, { &input, &sigPath, &output });
}
BENCHMARK (BM_RootWithLevelsAroundEmptySigPath);
