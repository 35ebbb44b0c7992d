#include "BenchSupport.h"

// The designer preamps at their defaults: 48 kHz, 128-sample blocks, one stereo wrapper (a mono
// instance per channel).

static void BM_Preamp (benchmark::State& state) { zuntbench::runEffect (state, "zunt.preamp"); }
static void BM_PreampGlassy (benchmark::State& state) { zuntbench::runEffect (state, "zunt.glassypreamp"); }
static void BM_PreampCrunch (benchmark::State& state) { zuntbench::runEffect (state, "zunt.crunchpreamp"); }
static void BM_PreampMetal (benchmark::State& state) { zuntbench::runEffect (state, "zunt.metalpreamp"); }

BENCHMARK (BM_Preamp);
BENCHMARK (BM_PreampGlassy);
BENCHMARK (BM_PreampCrunch);
BENCHMARK (BM_PreampMetal);
