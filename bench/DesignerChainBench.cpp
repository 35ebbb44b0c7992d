#include "BenchSupport.h"

#include <memory>

// The designer amp as the engine runs it: five blocks in series, two channels each (two instances
// of every mono block), 48 kHz, 128-sample blocks.
static void BM_DesignerChain (benchmark::State& state)
{
    const char* ids[] = { "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.transformer", "zunt.cab" };
    std::vector<std::unique_ptr<DSPLib::MultiChannelFx>> chain;
    for (const char* id : ids)
    {
        auto fx = std::make_unique<DSPLib::MultiChannelFx> (id);
        fx->setNumChannels (2);
        fx->setSampleRate (float (zuntbench::kRate));
        fx->powerOn (true);
        chain.push_back (std::move (fx));
    }
    zuntbench::runBlocks (state, [&] (DSPLib::ProcessBlock& block) {
        for (auto& fx : chain)
        {
            fx->process (block);
            std::swap (block.in, block.out);
        }
        std::swap (block.in, block.out);
    });
}
BENCHMARK (BM_DesignerChain);
