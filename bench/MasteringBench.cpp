#include "BenchSupport.h"

#include "effects/mastering/fxLinearPhaseEQ.h"

// The mastering processors, stereo (one instance per channel), 48 kHz, 128-sample blocks of noise,
// at their defaults; the linear-phase EQ with all eight bands on.

static void BM_Mastering (benchmark::State& state, const char* id)
{
    zuntbench::runEffect (state, id);
}
BENCHMARK_CAPTURE (BM_Mastering, MultiComp, "mastering.multiComp");
BENCHMARK_CAPTURE (BM_Mastering, Dithering, "mastering.Dithering");
BENCHMARK_CAPTURE (BM_Mastering, Reverb, "mastering.Reverb");

static void BM_MasteringLinearPhaseEqAllBands (benchmark::State& state)
{
    using EQ = DSPLib::fxLinearPhaseEQ;
    DSPLib::MultiChannelFx fx ("mastering.linearPhaseEQ");
    fx.setNumChannels (2);
    fx.setSampleRate (float (zuntbench::kRate));
    for (int32_t b = 0; b < EQ::kNumBands; ++b)
    {
        fx.setParameter (b * EQ::kBandStride + EQ::kOn, 1.0f);
        fx.setParameter (b * EQ::kBandStride + EQ::kType, 0.0f); // peak
        fx.setParameter (b * EQ::kBandStride + EQ::kFrequency, 100.0f * float (b + 1) * float (b + 1));
        fx.setParameter (b * EQ::kBandStride + EQ::kGain, 3.0f);
        fx.setParameter (b * EQ::kBandStride + EQ::kQ, 1.0f);
    }
    fx.powerOn (true);
    zuntbench::runBlocks (state, [&] (DSPLib::ProcessBlock& block) { fx.process (block); });
}
BENCHMARK (BM_MasteringLinearPhaseEqAllBands);
