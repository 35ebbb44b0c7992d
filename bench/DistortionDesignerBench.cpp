#include "BenchSupport.h"

#include <memory>

// The distortion designer's clipping core as a designed pedal runs it: the pre- and
// post-distortion stages and the supply stage in series, two channels each (a mono instance per
// channel), 48 kHz, 128-sample blocks, at their defaults, on noise; and the preamp pedal with
// the rational clipper alone.
namespace
{
class DistortionCore
{
public:
    DistortionCore()
    {
        for (const char* id : { "ZD.PreDist", "ZD.PostDist", "ZD.Power" })
            chain.push_back (std::make_unique<zuntbench::StereoEffect> (id));
    }

    /** Each block reads what the one before wrote; the block's arrays are as they came. */
    void operator() (DSPLib::ProcessBlock& block)
    {
        for (auto& fx : chain)
        {
            (*fx) (block);
            std::swap (block.in, block.out);
        }
        std::swap (block.in, block.out);
    }

private:
    std::vector<std::unique_ptr<zuntbench::StereoEffect>> chain;
};
} // namespace

static void BM_DistortionDesignerCore (benchmark::State& state)
{
    DistortionCore chain;
    zuntbench::runBlocks (state, chain);
}
BENCHMARK (BM_DistortionDesignerCore);

static void BM_DistortionDesignerSansamp (benchmark::State& state)
{
    zuntbench::runEffect (state, "Sansamp");
}
BENCHMARK (BM_DistortionDesignerSansamp);
