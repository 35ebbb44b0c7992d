#include "BenchSupport.h"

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

    // The noise is made once: generating it per block would cost more than the graph itself.
    std::array<DSPLib::FloatBuffer, AudioBuffers::kMaxChannels> inputs, outputs;
    std::mt19937 generator (1);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    for (int c = 0; c < 2; ++c)
    {
        inputs[size_t (c)].resize (zuntbench::kBlock);
        outputs[size_t (c)].resize (zuntbench::kBlock);
        for (int i = 0; i < zuntbench::kBlock; ++i)
            inputs[size_t (c)][i] = uniform (generator);
    }
    AudioBuffers block { 2, inputs.data(), outputs.data(), nullptr };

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
