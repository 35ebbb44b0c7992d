// The pedal-designer delays, stereo at 48 kHz in 128-sample blocks: "ZPDelay.DelayI" in Digital
// (one modulated, interpolated read per channel and the treble shelf) and in Reverse (the two
// pitch shifters and the backward read), "ZPDelay.DelayII" (two instances, the six-line cluster,
// the precision reduction and the ducking), and the block that carries a mode change (which
// clears the eight lines, about 8 MiB).

#include "BenchSupport.h"

#include "effects/delay/FxZuntPedalDelayI.h"

namespace
{
using DSPLib::FxZuntPedalDelayI;

void runPedalDelayI (benchmark::State& state, int32_t mode)
{
    DSPLib::MultiChannelFx fx ("ZPDelay.DelayI");
    fx.setNumChannels (2);
    fx.setSampleRate (float (zuntbench::kRate));
    fx.setParameter (FxZuntPedalDelayI::kMode, float (mode) / 6.0f);
    fx.setParameter (FxZuntPedalDelayI::kDepth, 0.5f);
    fx.setParameter (FxZuntPedalDelayI::kRate, 0.3f);
    fx.powerOn (true);
    zuntbench::runBlocks (state, [&] (DSPLib::ProcessBlock& block) { fx.process (block); });
}
} // namespace

static void BM_PedalDelayIDigital (benchmark::State& state)
{
    runPedalDelayI (state, FxZuntPedalDelayI::kDigital);
}
BENCHMARK (BM_PedalDelayIDigital);

static void BM_PedalDelayIReverse (benchmark::State& state)
{
    runPedalDelayI (state, FxZuntPedalDelayI::kReverse);
}
BENCHMARK (BM_PedalDelayIReverse);

static void BM_PedalDelayII (benchmark::State& state)
{
    zuntbench::runEffect (state, "ZPDelay.DelayII");
}
BENCHMARK (BM_PedalDelayII);

/** Every block switches between Digital and Analog, so every block clears the lines. */
static void BM_PedalDelayIModeChangeBlock (benchmark::State& state)
{
    DSPLib::MultiChannelFx fx ("ZPDelay.DelayI");
    fx.setNumChannels (2);
    fx.setSampleRate (float (zuntbench::kRate));
    fx.powerOn (true);
    int32_t block = 0;
    zuntbench::runBlocks (state, [&] (DSPLib::ProcessBlock& b) {
        fx.setParameter (FxZuntPedalDelayI::kMode, float (++block % 2) / 6.0f);
        fx.process (b);
    });
}
BENCHMARK (BM_PedalDelayIModeChangeBlock);
