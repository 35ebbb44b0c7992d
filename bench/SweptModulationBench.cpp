// The allpass sweep and the swept delay, stereo at 48 kHz in 128-sample blocks:
// "LIVE.MoogMF103Phaser" with twelve stages (two instances, each with its drive stage) and the
// stereo "Flanger" (one instance, two lines).

#include "BenchSupport.h"

#include "effects/modulation/fxMoogMF103Phaser.h"

static void BM_MoogPhaserTwelveStages (benchmark::State& state)
{
    DSPLib::MultiChannelFx fx ("LIVE.MoogMF103Phaser");
    fx.setNumChannels (2);
    fx.setSampleRate (float (zuntbench::kRate));
    fx.setParameter (DSPLib::fxMoogMF103Phaser::kStages, 1.0f);
    fx.powerOn (true);
    zuntbench::runBlocks (state, [&] (DSPLib::ProcessBlock& block) { fx.process (block); });
}
BENCHMARK (BM_MoogPhaserTwelveStages);

static void BM_FlangerStereo (benchmark::State& state)
{
    zuntbench::runEffect (state, "Flanger");
}
BENCHMARK (BM_FlangerStereo);
