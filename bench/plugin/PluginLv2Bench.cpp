#include "BenchSupport.h"
#include "Lv2Host.h"
#include "TemporaryFolder.h"
#include "TestSignals.h"

// The whole plug-in as a host runs it: the LV2 build of the default amp in the project's own lilv
// host, stereo, 48 kHz, 128-sample blocks, on a guitar-like signal (a plucked string each side).
static void BM_PluginLv2DefaultAmp (benchmark::State& state)
{
    // The processor makes its user folders when it starts: in a home of the run's own.
    const testsupport::TemporaryFolder home;
    const testsupport::ScopedEnvironmentVariable homeVariable ("HOME", home.path().string());
    lv2host::World world (ZUNT_PLUGIN_FOLDER "/LV2");
    auto instance = world.instantiate (ZUNT_PLUGIN_LV2URI, zuntbench::kRate, zuntbench::kBlock);
    if (instance == nullptr)
    {
        state.SkipWithError ("the LV2 plug-in could not be instantiated");
        return;
    }
    const auto left = testsupport::pluckedNote (110.0, zuntbench::kRate, zuntbench::kRate);
    const auto right = testsupport::pluckedNote (146.83, zuntbench::kRate, zuntbench::kRate);
    std::vector<float> outLeft (zuntbench::kBlock), outRight (zuntbench::kBlock);
    float* outputs[] { outLeft.data(), outRight.data() };
    size_t position = 0;
    for (auto _ : state)
    {
        const float* inputs[] { left.data() + position, right.data() + position };
        instance->process (inputs, outputs, zuntbench::kBlock);
        benchmark::DoNotOptimize (outLeft.data());
        position = (position + zuntbench::kBlock) % (left.size() - zuntbench::kBlock);
    }
    zuntbench::reportCpuPerAudioSecond (state, double (zuntbench::kBlock) / zuntbench::kRate);
}
BENCHMARK (BM_PluginLv2DefaultAmp);
