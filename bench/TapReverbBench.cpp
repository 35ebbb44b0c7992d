#include "BenchSupport.h"

#include "effects/reverb/fxAmbientReverb.h"
#include "framework/MultiChannelFx.h"

// The tap-line reverbs, stereo, by type id. The one-channel ids run as one instance per channel.
static void BM_TapReverb (benchmark::State& state, const char* id)
{
    zuntbench::runEffect (state, id);
}
BENCHMARK_CAPTURE (BM_TapReverb, FreeVerb, "FreeVerb");
BENCHMARK_CAPTURE (BM_TapReverb, DigitalReverb, "LIVE.DigitalReverb");
BENCHMARK_CAPTURE (BM_TapReverb, SpringReverb, "SpringReverb");
BENCHMARK_CAPTURE (BM_TapReverb, AmbientReverb, "LIVE.AmbientReverb");
BENCHMARK_CAPTURE (BM_TapReverb, RevbRoom, "RevbRoom");
BENCHMARK_CAPTURE (BM_TapReverb, AcousticReverb, "AcousticReverb");

// The ambient reverb in each voicing (one instance per channel, stereo): the shimmer's pitch
// shifter is the cost to watch.
static void BM_AmbientVoicing (benchmark::State& state, float voicing)
{
    DSPLib::MultiChannelFx fx ("LIVE.AmbientReverb");
    fx.setNumChannels (2);
    fx.setSampleRate (float (zuntbench::kRate));
    fx.updateSampleRate();
    fx.setParameter (DSPLib::fxAmbientReverb::kVoicing, voicing);
    fx.powerOn (true);
    zuntbench::runBlocks (state, [&] (DSPLib::ProcessBlock& block) { fx.process (block); });
}
BENCHMARK_CAPTURE (BM_AmbientVoicing, Plate, 0.0f);
BENCHMARK_CAPTURE (BM_AmbientVoicing, PlateMod, 0.1f);
BENCHMARK_CAPTURE (BM_AmbientVoicing, Shimmer, 0.2f);
BENCHMARK_CAPTURE (BM_AmbientVoicing, Shine, 0.3f);
BENCHMARK_CAPTURE (BM_AmbientVoicing, Pherb, 0.4f);
