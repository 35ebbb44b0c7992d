// The envelope filters, wahs and octave dividers: any split of a block gives the same output as
// the whole block, without allocating, while their envelopes, glides and tapers still move.

#include "AllocationCounter.h"
#include "TestSignals.h"

#include "framework/FxRegistry.h"

#include "BlockSplit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace DSPLib;

namespace
{
using testsupport::renderInto;
} // namespace

TEST (FilterEffectBlocks, AnySplitGivesTheSameOutputWithoutAllocating)
{
    const char* ids[] = { "QTron", "MuTron", "LIVE.MuTronIII", "CryWah", "LIVE.CryWah", "AutoWah01", "Octave", "BassOctaveEBS" };
    auto x = testsupport::pluckedNote (110.0, 48000.0, 30000, 0.6);
    const auto noise = testsupport::noise (30000, 41, 0.05f);
    for (size_t i = 0; i < x.size(); ++i)
        x[i] += noise[i];
    for (const char* id : ids)
    {
        SCOPED_TRACE (id);
        std::unique_ptr<IFxCommon> whole (FxRegistry::createFx (id)), split (FxRegistry::createFx (id));
        std::vector<float> a (x.size()), b (x.size()), sourceA (x), sourceB (x);
        for (IFxCommon* fx : { whole.get(), split.get() })
        {
            fx->powerOn (true);
            std::vector<float> silence (512), ignored (512);
            renderInto (*fx, silence, ignored, { 512 }); // the switch-on is over
        }
        renderInto (*whole, sourceA, a, { 30000 });
        const std::vector<int> sizes { 1, 7, 64, 813, 4096, 255, 257 };
        testsupport::AllocationCounter allocations;
        renderInto (*split, sourceB, b, sizes);
        EXPECT_EQ (allocations.count(), 0);
        EXPECT_EQ (sourceB, x); // the input is only read, the output's scratch use is over
        for (size_t n = 0; n < a.size(); ++n)
            ASSERT_EQ (a[n], b[n]) << "sample " << n;
        EXPECT_GT (testsupport::rms (a), 0.01);
    }
}
