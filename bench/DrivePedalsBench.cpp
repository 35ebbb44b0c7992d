#include "BenchSupport.h"

// Drive pedals: 48 kHz, 128-sample blocks, one stereo wrapper (a mono instance per channel), at
// their defaults: the reference overdrive (chain, tone splitter and mix) and the metal distortion
// (chain and three peaking equalisers).

static void BM_DriveOverdriveQuib (benchmark::State& state) { zuntbench::runEffect (state, "OverdriveQuib"); }
static void BM_DriveMetalZoneMT2 (benchmark::State& state) { zuntbench::runEffect (state, "MetalZoneMT2"); }

BENCHMARK (BM_DriveOverdriveQuib);
BENCHMARK (BM_DriveMetalZoneMT2);
