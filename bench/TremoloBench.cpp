// "Leslie01" (two instances, one rotor each) and the tremolos at 48 kHz in 128-sample blocks: "LIVE.TremoloStereo" (one instance, one LFO for both
// channels, triangle blend on so both shapes run) and "Tremolo" (two instances, one per channel).

#include "BenchSupport.h"

#include "effects/modulation/FxTremoloStereo.h"

static void BM_TremoloStereo (benchmark::State& state)
{
    DSPLib::MultiChannelFx fx ("LIVE.TremoloStereo");
    fx.setNumChannels (2);
    fx.setSampleRate (float (zuntbench::kRate));
    fx.setParameter (DSPLib::FxTremoloStereo::kShape, 0.5f);
    fx.powerOn (true);
    zuntbench::runBlocks (state, [&] (DSPLib::ProcessBlock& block) { fx.process (block); });
}
BENCHMARK (BM_TremoloStereo);

static void BM_TremoloMonoPair (benchmark::State& state)
{
    zuntbench::runEffect (state, "Tremolo");
}
BENCHMARK (BM_TremoloMonoPair);

static void BM_LeslieStereo (benchmark::State& state)
{
    zuntbench::runEffect (state, "Leslie01");
}
BENCHMARK (BM_LeslieStereo);
