#include "BenchSupport.h"

// The cost of the wrapper and the pass-through effect: the floor every block adds.
static void BM_DummyEffect (benchmark::State& state)
{
    zuntbench::runEffect (state, "Dummy");
}
BENCHMARK (BM_DummyEffect);
