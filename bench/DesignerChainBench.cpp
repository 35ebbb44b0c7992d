#include "BenchSupport.h"

// The designer amp as the engine runs it: five blocks in series, two channels each (two instances
// of every mono block), 48 kHz, 128-sample blocks; and its cabinet block alone. Each on noise and
// on the silence after a note.
namespace
{
/** The designer amp's five blocks in the engine's order. */
zuntbench::StereoChain designerChain() { return zuntbench::StereoChain ({ "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.transformer", "zunt.cab" }); }
} // namespace

static void BM_DesignerChain (benchmark::State& state)
{
    auto chain = designerChain();
    zuntbench::runBlocks (state, chain);
}
BENCHMARK (BM_DesignerChain);

static void BM_DesignerChainSilenceAfterNote (benchmark::State& state)
{
    auto chain = designerChain();
    zuntbench::runSilenceAfterNote (state, chain);
}
BENCHMARK (BM_DesignerChainSilenceAfterNote);

static void BM_Cab (benchmark::State& state)
{
    zuntbench::runEffect (state, "zunt.cab");
}
BENCHMARK (BM_Cab);

static void BM_CabSilenceAfterNote (benchmark::State& state)
{
    zuntbench::StereoEffect cab ("zunt.cab");
    zuntbench::runSilenceAfterNote (state, cab);
}
BENCHMARK (BM_CabSilenceAfterNote);
