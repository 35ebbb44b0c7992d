#include "BenchSupport.h"

// The EQs, filters and stereo effects: stereo noise, 48 kHz, 128-sample blocks, each id as the
// engine holds it.
static void BM_EqFilters (benchmark::State& state, const char* id)
{
    zuntbench::runEffect (state, id);
}
BENCHMARK_CAPTURE (BM_EqFilters, EQ10, "LIVE.EQ10");
BENCHMARK_CAPTURE (BM_EqFilters, EQ6, "LIVE.EQ6");
BENCHMARK_CAPTURE (BM_EqFilters, EQ4, "LIVE.EQ4");
BENCHMARK_CAPTURE (BM_EqFilters, GraphicalEQ7, "GraphicalEQ7");
BENCHMARK_CAPTURE (BM_EqFilters, ManleyEQ, "LIVE.ManleyEQ");
BENCHMARK_CAPTURE (BM_EqFilters, PreEQ, "PreEQ");
BENCHMARK_CAPTURE (BM_EqFilters, PostEQ, "PostEQ");
BENCHMARK_CAPTURE (BM_EqFilters, AcousticEQ, "AcousticEQ");
BENCHMARK_CAPTURE (BM_EqFilters, PQ4Quib, "PQ4Quib");
BENCHMARK_CAPTURE (BM_EqFilters, AttackEQ, "AttackEQ");
BENCHMARK_CAPTURE (BM_EqFilters, HPFPRObass, "HPFPRObass");
BENCHMARK_CAPTURE (BM_EqFilters, ClassicEnhancer, "LIVE.ClassicEnhancer");
BENCHMARK_CAPTURE (BM_EqFilters, StereoImaging, "mastering.stereoImaging");
