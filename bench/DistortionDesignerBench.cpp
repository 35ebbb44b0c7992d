#include "BenchSupport.h"

// The distortion designer's clipping core as a designed pedal runs it: the pre- and
// post-distortion stages and the supply stage in series, two channels each (a mono instance per
// channel), 48 kHz, 128-sample blocks, at their defaults, on noise; and the preamp pedal with
// the rational clipper alone.
namespace
{
/** The clipping core's three stages in order. */
zuntbench::StereoChain distortionCore() { return zuntbench::StereoChain ({ "ZD.PreDist", "ZD.PostDist", "ZD.Power" }); }
} // namespace

static void BM_DistortionDesignerCore (benchmark::State& state)
{
    auto chain = distortionCore();
    zuntbench::runBlocks (state, chain);
}
BENCHMARK (BM_DistortionDesignerCore);

static void BM_DistortionDesignerSansamp (benchmark::State& state)
{
    zuntbench::runEffect (state, "Sansamp");
}
BENCHMARK (BM_DistortionDesignerSansamp);
