// The oversampled 12AX7 stage of the amps (sample-and-hold ×2, anti-alias FIR, the curve at the
// raised rate, anti-alias FIR, decimation), one channel at 48 kHz in 128-sample blocks, beside
// the same curve without oversampling.

#include "BenchSupport.h"

#include "framework/AudioNonLinearCurve.h"
#include "framework/AudioUpDn.h"
#include "framework/FiltAliasing.h"

#include <random>
#include <vector>

namespace
{
using namespace DSPLib;

// The generator restarts from the seed on each call, so both benchmarks, which pass 1, run on the
// same samples and differ only in the oversampling work.
std::vector<float> guitarLevelNoise (unsigned seed)
{
    std::mt19937 generator (seed);
    std::uniform_real_distribution<float> uniform (-0.5f, 0.5f);
    std::vector<float> s (zuntbench::kBlock);
    for (auto& v : s)
        v = uniform (generator);
    return s;
}

// Shared so that both benchmarks drive the curve with identical settings; a change here moves both
// figures together.
void setUpTwelveAx7 (AudioNonLinearCurve& curve)
{
    curve.setInputGain (3.0f);
    curve.setInputOffset (0.12328f);
    curve.setTubeType (0);
}

void reportPerSecondOfAudio (benchmark::State& state)
{
    // One iteration handles one block, so its cost is set against 128 / 48000 s, about 2.67 ms of
    // audio.
    zuntbench::reportCpuPerAudioSecond (state, double (zuntbench::kBlock) / zuntbench::kRate);
}

void oversampledTwelveAx7 (benchmark::State& state)
{
    setProcessSampleRate (float (zuntbench::kRate));
    AudioUpDn upDn;
    FiltAliasing toRaised, fromRaised;
    toRaised.setFactor (2, float (zuntbench::kRate));
    fromRaised.setFactor (2, float (zuntbench::kRate));
    AudioNonLinearCurve curve;
    setUpTwelveAx7 (curve);
    const auto in = guitarLevelNoise (1);
    // raised holds twice the block, 256 samples for 128, and both filters and the curve work in
    // place on it.
    std::vector<float> raised (2 * zuntbench::kBlock), out (zuntbench::kBlock);
    const uint32_t n = zuntbench::kBlock;

    const ScopedFlushDenormals flushDenormals;
    for (auto _ : state)
    {
        upDn.upsample (in.data(), raised.data(), 2, n);
        toRaised.process (raised.data(), raised.data(), 2 * n);
        curve.processPolynomial (raised.data(), raised.data(), 2 * n);
        fromRaised.process (raised.data(), raised.data(), 2 * n);
        upDn.downsample (raised.data(), out.data(), 2, n);
        // Nothing reads the output, so these two calls keep the compiler from discarding the work.
        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }
    reportPerSecondOfAudio (state);
    // The rate set at the top belongs to no object here and would outlast this function, so it is
    // set again on the way out.
    setProcessSampleRate (44100.0f);
}
BENCHMARK (oversampledTwelveAx7);

void plainTwelveAx7 (benchmark::State& state)
{
    AudioNonLinearCurve curve;
    setUpTwelveAx7 (curve);
    const auto in = guitarLevelNoise (1);
    std::vector<float> out (zuntbench::kBlock);
    const ScopedFlushDenormals flushDenormals;
    for (auto _ : state)
    {
        curve.processPolynomial (in.data(), out.data(), zuntbench::kBlock);
        benchmark::DoNotOptimize (out.data());
        benchmark::ClobberMemory();
    }
    reportPerSecondOfAudio (state);
}
BENCHMARK (plainTwelveAx7);
} // namespace
