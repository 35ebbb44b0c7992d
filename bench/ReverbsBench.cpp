#include "BenchSupport.h"

// The spring and network reverbs at their defaults, stereo, 48 kHz, 128-sample blocks of noise.

namespace
{
void BM_Reverb63Spring (benchmark::State& state) { zuntbench::runEffect (state, "LIVE.63Spring"); }
void BM_ReverbDualSpring (benchmark::State& state) { zuntbench::runEffect (state, "LIVE.DualSpring"); }
void BM_ReverbProRack (benchmark::State& state) { zuntbench::runEffect (state, "LIVE.ReverbProRack"); }
} // namespace

BENCHMARK (BM_Reverb63Spring);
BENCHMARK (BM_ReverbDualSpring);
BENCHMARK (BM_ReverbProRack);
