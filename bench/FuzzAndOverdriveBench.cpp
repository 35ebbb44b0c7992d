#include "BenchSupport.h"

// Fuzz, overdrive and booster pedals: 48 kHz, 128-sample blocks, one stereo wrapper (a mono
// instance per channel), at their defaults: the professional overdrive (mid boost, clipper at twice
// the rate between two anti-alias filters, tone splitter), the plain fuzz, the octave fuzz (a pitch
// shifter per channel in front of the shaper) and the shelving booster.

static void BM_OverdrivePro (benchmark::State& state) { zuntbench::runEffect (state, "LIVE.OverdrivePro"); }
static void BM_Fuzz (benchmark::State& state) { zuntbench::runEffect (state, "Fuzz"); }
static void BM_FuzzFactory (benchmark::State& state) { zuntbench::runEffect (state, "LIVE.FuzzFactory"); }
static void BM_SparkBooster (benchmark::State& state) { zuntbench::runEffect (state, "LIVE.SparkBooster"); }

BENCHMARK (BM_OverdrivePro);
BENCHMARK (BM_Fuzz);
BENCHMARK (BM_FuzzFactory);
BENCHMARK (BM_SparkBooster);
