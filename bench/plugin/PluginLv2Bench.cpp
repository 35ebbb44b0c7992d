#include "BenchSupport.h"
#include "Lv2Host.h"
#include "TemporaryFolder.h"
#include "TestSignals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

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

namespace
{
/** The render mode: one plug-in, any URI, one fixed input, one figure. Used by bench/peer-ratio.sh
    to compare the plug-in with another LV2 amp in the same host, one process per round. */
struct RenderRequest
{
    std::string uri = ZUNT_PLUGIN_LV2URI;
    std::string folder = ZUNT_PLUGIN_FOLDER "/LV2";
    bool silence = false;
    double seconds = 30.0;
};

constexpr double kNoteSeconds = 1.0;

/** A DI guitar: the open A string (110 Hz) plucked once a second, each pluck at a level of its own,
    over a pickup hiss far below it; fixed seed, so every round and every plug-in gets the same
    samples. */
std::vector<float> pluckedDi (double seconds)
{
    const int rate = zuntbench::kRate;
    const auto note = testsupport::pluckedNote (110.0, rate, int (kNoteSeconds * rate), 0.5, 12, 0.6, kNoteSeconds);
    std::mt19937 generator (28);
    std::uniform_real_distribution<float> level (0.6f, 1.0f), hiss (-1.0e-4f, 1.0e-4f);
    std::vector<float> di (size_t (seconds * rate));
    float gain = level (generator);
    for (size_t i = 0; i < di.size(); ++i)
    {
        if (i % note.size() == 0)
            gain = level (generator);
        di[i] = gain * note[i % note.size()] + hiss (generator);
    }
    return di;
}

double threadSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &t);
    return double (t.tv_sec) + 1.0e-9 * double (t.tv_nsec);
}

double processSeconds()
{
    timespec t {};
    clock_gettime (CLOCK_PROCESS_CPUTIME_ID, &t);
    return double (t.tv_sec) + 1.0e-9 * double (t.tv_nsec);
}

/** Runs `signal` through `instance` in blocks, both channels fed the same DI, and returns the
    thread's and the process's CPU seconds spent in the process calls. */
std::pair<double, double> renderCpu (lv2host::Instance& instance, const std::vector<float>& signal)
{
    const uint32_t block = zuntbench::kBlock;
    std::vector<float> outLeft (block), outRight (block);
    float* outputs[] { outLeft.data(), outRight.data() };
    double checksum = 0.0;
    const double threadStart = threadSeconds(), processStart = processSeconds();
    for (size_t at = 0; at + block <= signal.size(); at += block)
    {
        const float* inputs[] { signal.data() + at, signal.data() + at };
        instance.process (inputs, outputs, block);
        checksum += double (outLeft[0]) + double (outRight[block - 1]);
    }
    const double threadUsed = threadSeconds() - threadStart, processUsed = processSeconds() - processStart;
    if (! std::isfinite (checksum))
        std::fprintf (stderr, "non-finite output\n");
    return { threadUsed, processUsed };
}

int render (const RenderRequest& request)
{
    const testsupport::TemporaryFolder home;
    const testsupport::ScopedEnvironmentVariable homeVariable ("HOME", home.path().string());
    lv2host::World world (request.folder);
    auto instance = world.instantiate (request.uri, zuntbench::kRate, zuntbench::kBlock);
    if (instance == nullptr)
    {
        std::fprintf (stderr, "%s could not be instantiated from %s\n", request.uri.c_str(), request.folder.c_str());
        return 1;
    }
    if (instance->numAudioInputs() != 2 || instance->numAudioOutputs() != 2)
    {
        std::fprintf (stderr, "%s is not stereo in and out\n", request.uri.c_str());
        return 1;
    }
    // A second of sound first, untimed: loading work and first-block set-up are not the figure.
    const auto lead = pluckedDi (kNoteSeconds);
    renderCpu (*instance, lead);
    const auto timed = request.silence ? std::vector<float> (size_t (request.seconds * zuntbench::kRate), 0.0f)
                                       : pluckedDi (request.seconds);
    const auto [threadUsed, processUsed] = renderCpu (*instance, timed);
    std::printf ("thread_cpu_per_audio_s %.6f process_cpu_per_audio_s %.6f\n", threadUsed / request.seconds,
                 processUsed / request.seconds);
    return 0;
}
} // namespace

// `zunt_plugin_bench render [--uri URI] [--folder LV2PATH] [--silence] [--seconds S]` prints the thread
// CPU time per second of audio for one plug-in; anything else runs the benchmarks.
int main (int argc, char** argv)
{
    if (argc > 1 && std::strcmp (argv[1], "render") == 0)
    {
        RenderRequest request;
        for (int i = 2; i < argc; ++i)
        {
            const std::string option = argv[i];
            const bool hasValue = i + 1 < argc;
            if (option == "--uri" && hasValue)
                request.uri = argv[++i];
            else if (option == "--folder" && hasValue)
                request.folder = argv[++i];
            else if (option == "--seconds" && hasValue)
                request.seconds = std::max (1.0, std::atof (argv[++i]));
            else if (option == "--silence")
                request.silence = true;
            else
            {
                std::fprintf (stderr, "unknown option %s\n", option.c_str());
                return 2;
            }
        }
        return render (request);
    }
    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
