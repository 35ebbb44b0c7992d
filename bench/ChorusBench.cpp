// The two-line choruses, stereo at 48 kHz in 128-sample blocks: the stereo rack at its defaults
// (two taps per line and the cut filters) and with four taps per line, and the pedal chorus in
// Chorus mode (the engine with two taps per line and the voicing EQ).

#include "BenchSupport.h"

#include "effects/modulation/FxStereoChorusRack.h"

static void BM_StereoChorusRack (benchmark::State& state)
{
    zuntbench::runEffect (state, "LIVE.StereoChorusRack");
}
BENCHMARK (BM_StereoChorusRack);

static void BM_StereoChorusRackFourTaps (benchmark::State& state)
{
    DSPLib::MultiChannelFx fx ("LIVE.StereoChorusRack");
    fx.setNumChannels (2);
    fx.setSampleRate (float (zuntbench::kRate));
    fx.setParameter (DSPLib::FxStereoChorusRack::kTapsA, 1.0f);
    fx.setParameter (DSPLib::FxStereoChorusRack::kTapsB, 1.0f);
    fx.powerOn (true);
    zuntbench::runBlocks (state, [&] (DSPLib::ProcessBlock& block) { fx.process (block); });
}
BENCHMARK (BM_StereoChorusRackFourTaps);

static void BM_CE1Chorus (benchmark::State& state)
{
    zuntbench::runEffect (state, "LIVE.CE1");
}
BENCHMARK (BM_CE1Chorus);
