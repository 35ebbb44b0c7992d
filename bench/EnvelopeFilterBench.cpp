// The filter family at 48 kHz in 128-sample blocks, two channels (one instance each): the split
// envelope filter (a filter design, sine and cosine per sample) and the two-stage octave divider.

#include "BenchSupport.h"

static void BM_MuTron (benchmark::State& state)
{
    zuntbench::runEffect (state, "MuTron");
}
BENCHMARK (BM_MuTron);

static void BM_Octave (benchmark::State& state)
{
    zuntbench::runEffect (state, "Octave");
}
BENCHMARK (BM_Octave);
