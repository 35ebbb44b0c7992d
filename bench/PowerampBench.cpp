#include "BenchSupport.h"

// Each designer power amp as the engine runs it: one block on two channels (one instance per
// channel), 48 kHz, 128-sample blocks, every parameter at its default.
static void BM_Poweramp (benchmark::State& state) { zuntbench::runEffect (state, "zunt.poweramp"); }
static void BM_PowerampGlassy (benchmark::State& state) { zuntbench::runEffect (state, "zunt.glassypoweramp"); }
static void BM_PowerampCrunch (benchmark::State& state) { zuntbench::runEffect (state, "zunt.crunchpoweramp"); }
static void BM_PowerampMetal (benchmark::State& state) { zuntbench::runEffect (state, "zunt.metalpoweramp"); }

BENCHMARK (BM_Poweramp);
BENCHMARK (BM_PowerampGlassy);
BENCHMARK (BM_PowerampCrunch);
BENCHMARK (BM_PowerampMetal);
