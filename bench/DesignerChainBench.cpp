#include "BenchSupport.h"

#include <memory>

// The designer amp as the engine runs it: five blocks in series, two channels each (two instances
// of every mono block), 48 kHz, 128-sample blocks; and its cabinet block alone. Each on noise and
// on the silence after a note.
namespace
{
class DesignerChain
{
public:
    DesignerChain()
    {
        for (const char* id : { "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.transformer", "zunt.cab" })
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

static void BM_DesignerChain (benchmark::State& state)
{
    DesignerChain chain;
    zuntbench::runBlocks (state, chain);
}
BENCHMARK (BM_DesignerChain);

static void BM_DesignerChainSilenceAfterNote (benchmark::State& state)
{
    DesignerChain chain;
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
