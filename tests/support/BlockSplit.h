#pragma once

// Runs a building block's (in, out, n) processing over a signal cut into blocks, to show that the
// result does not depend on where the block boundaries fall.

#include "AllocationCounter.h"
#include "FxHarness.h"
#include "TestSignals.h"
#include "framework/IFxCommon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace testsupport
{
/** Calls process (const float* in, float* out, uint32_t n) over input in consecutive blocks whose
    lengths cycle through blockSizes; in place when inPlace is true. Returns the output. */
template <typename Process>
std::vector<float> processInBlocks (const std::vector<float>& input, const std::vector<int>& blockSizes,
                                    Process&& process, bool inPlace = false)
{
    std::vector<float> in (input), out (input.size(), 0.0f);
    size_t start = 0;
    auto size = blockSizes.begin();
    while (start < input.size())
    {
        const size_t n = std::min (size_t (*size), input.size() - start);
        float* destination = inPlace ? in.data() + start : out.data() + start;
        process (in.data() + start, destination, uint32_t (n));
        start += n;
        if (++size == blockSizes.end())
            size = blockSizes.begin();
    }
    return inPlace ? in : out;
}

/** Mono render in blocks whose lengths cycle through sizes, in place through caller-held
    pointers (nothing allocated), with the block's own input as its auxiliary input. */
inline void renderInto (DSPLib::IFxCommon& fx, std::vector<float>& in, std::vector<float>& out, const std::vector<int>& sizes)
{
    size_t next = 0;
    for (size_t start = 0; start < in.size();)
    {
        const int n = int (std::min (size_t (sizes[next++ % sizes.size()]), in.size() - start));
        float* inPtr = in.data() + start;
        float* outPtr = out.data() + start;
        DSPLib::ProcessBlock block { 1, n, &inPtr, &outPtr, &inPtr };
        fx.process (block);
        start += size_t (n);
    }
}

/** Mono render of x in blocks whose lengths cycle through sizes, out of place; expects the input
    left as it was. */
inline std::vector<float> renderMono (DSPLib::IFxCommon& fx, const std::vector<float>& x, const std::vector<int>& sizes)
{
    std::vector<float> in (x), out (x.size());
    renderInto (fx, in, out, sizes);
    EXPECT_EQ (in, x) << "inputs are read-only";
    return out;
}

/** Switches whole and split on and past their switch-on (512 samples of silence), then expects
    split, over x in blocks cycling through {1, 7, 64, 813, 4096}, to give without allocating
    exactly what whole gives in one block, and that output to be audible. */
inline void expectAnySplitLikeWhole (DSPLib::IFxCommon& whole, DSPLib::IFxCommon& split, const std::vector<float>& x)
{
    for (DSPLib::IFxCommon* fx : { &whole, &split })
    {
        fx->powerOn (true);
        renderMono (*fx, std::vector<float> (512), { 512 });
    }
    const auto a = renderMono (whole, x, { int (x.size()) });
    std::vector<float> in (x), b (x.size());
    const std::vector<int> sizes { 1, 7, 64, 813, 4096 };
    AllocationCounter allocations;
    renderInto (split, in, b, sizes);
    EXPECT_EQ (allocations.count(), 0);
    EXPECT_EQ (a, b);
    EXPECT_GT (rms (a), 0.01);
}

/** The block lengths that split tests cycle through. */
inline const std::vector<int> kOddBlockSizes { 1, 7, 64, 813 };

/** What a mono effect did over a signal cut into odd blocks. */
struct OddBlockRun
{
    std::vector<float> out;   ///< the output, out of place
    std::vector<float> input; ///< the input buffer as the effect left it
    long allocations = 0;     ///< heap allocations made while processing
};

/** Where the auxiliary input of each block points. */
enum class OddBlockAux
{
    none,  ///< block.aux is null
    input, ///< the block's own input, as the engine hands a lone effect
    given  ///< the same stretch of a separate key signal
};

/** Processes a mono signal through fx out of place in blocks whose lengths cycle through
    kOddBlockSizes, counting the heap allocations of the calling thread. aux is read only with
    OddBlockAux::given. */
inline OddBlockRun processMonoInOddBlocks (DSPLib::IFxCommon& fx, const std::vector<float>& in,
                                           OddBlockAux auxSource = OddBlockAux::none,
                                           const std::vector<float>& aux = {})
{
    OddBlockRun run { std::vector<float> (in.size()), in, 0 };
    std::vector<float> key (aux);
    size_t start = 0, which = 0;
    AllocationCounter allocations;
    while (start < in.size())
    {
        const int n = int (std::min (size_t (kOddBlockSizes[which++ % kOddBlockSizes.size()]), in.size() - start));
        float* inPtr[1] { run.input.data() + start };
        float* outPtr[1] { run.out.data() + start };
        float* auxPtr[1] { auxSource == OddBlockAux::given ? key.data() + start : inPtr[0] };
        DSPLib::ProcessBlock block { 1, n, inPtr, outPtr, auxSource == OddBlockAux::none ? nullptr : auxPtr };
        fx.process (block);
        start += size_t (n);
    }
    run.allocations = allocations.count();
    return run;
}

/** The same with a separate key signal as the auxiliary input. */
inline OddBlockRun processMonoInOddBlocks (DSPLib::IFxCommon& fx, const std::vector<float>& in,
                                           const std::vector<float>& key)
{
    return processMonoInOddBlocks (fx, in, OddBlockAux::given, key);
}

/** An effect's output over a signal in one block beside a twin's run over odd blocks. */
struct WholeAndOddBlocks
{
    std::vector<float> whole; ///< the single block's output
    OddBlockRun split;        ///< the twin's run in blocks cycling through kOddBlockSizes
};

/** Makes an effect with makeFx() and renders in through it in one block, then makes its twin and
    runs it over odd blocks (processMonoInOddBlocks) with splitAux. The single block is handed its
    own input as the auxiliary input, or the key with OddBlockAux::given. */
template <typename MakeFx>
WholeAndOddBlocks renderWholeAndInOddBlocks (MakeFx&& makeFx, const std::vector<float>& in,
                                             OddBlockAux splitAux = OddBlockAux::none, const std::vector<float>& key = {})
{
    const int length = int (in.size());
    auto whole = makeFx();
    auto reference = splitAux == OddBlockAux::given ? processWithAux (*whole, { in }, { key }, length)[0]
                                                    : processChannels (*whole, { in }, length)[0];
    auto split = makeFx();
    return { std::move (reference), processMonoInOddBlocks (*split, in, splitAux, key) };
}

/** Expects the odd-block run over in to allocate nothing, to leave its input as it was and to give
    the single block's samples: exactly, or within tolerance where that is above 0. */
inline void expectOddBlocksLikeWhole (const WholeAndOddBlocks& run, const std::vector<float>& in, double tolerance = 0.0)
{
    EXPECT_EQ (run.split.allocations, 0);
    EXPECT_EQ (run.split.input, in) << "the input was written";
    if (tolerance <= 0.0)
    {
        EXPECT_EQ (run.split.out, run.whole);
        return;
    }
    for (size_t i = 0; i < run.split.out.size(); ++i)
        ASSERT_NEAR (run.split.out[i], run.whole[i], tolerance) << "sample " << i;
}
} // namespace testsupport
