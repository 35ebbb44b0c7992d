#include "BenchSupport.h"

// Pitch pedals: 48 kHz, 128-sample blocks, one stereo wrapper (a mono instance per channel), at
// their defaults: the polyphonic octaver with all four voices sounding (four pitch shifters per
// channel, low-passed, through the detune line) and the whammy in its harmony branch (one shifter
// per channel, the pitch set every block).

static void BM_POG2PolyOctaver (benchmark::State& state) { zuntbench::runEffect (state, "LIVE.POG2PolyOctaver"); }
static void BM_Whammy (benchmark::State& state) { zuntbench::runEffect (state, "Whammy"); }

BENCHMARK (BM_POG2PolyOctaver);
BENCHMARK (BM_Whammy);
