#include "EngineTestSupport.h"
#include "TestSignals.h"

#include "BlockImpl.h"
#include "SigPathImpl.h"

#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace qm::zunt;
using enginetest::TestBlock;

namespace
{
std::unique_ptr<BlockImpl> makeDummy()
{
    return std::unique_ptr<BlockImpl> (BlockImpl::create ("Dummy", nullptr));
}
} // namespace

// The audio thread keeps refreshing the snapshot with changing block lengths (so its memory moves)
// while a reader computes spectra: every read sees one whole snapshot.
TEST (EngineConcurrency, SpectrumReadsRaceSnapshotRefreshesSafely)
{
    auto block = makeDummy();
    TestBlock shortBlock (2, 64), longBlock (2, 1024);
    shortBlock.setInput (0, testsupport::noise (64, 1));
    longBlock.setInput (0, testsupport::noise (1024, 2));

    std::atomic<bool> done { false };
    std::thread audio ([&] {
        for (int i = 0; i < 20000; ++i)
            block->process ((i / 11) % 2 == 0 ? shortBlock.buffers : longBlock.buffers);
        done = true;
    });

    int reads = 0;
    DSPLib::FloatBuffer spectrum;
    while (! done || reads == 0)
    {
        if (! block->readSpectrum (spectrum))
            continue;
        ++reads;
        ASSERT_TRUE (spectrum.getSize() == 32 || spectrum.getSize() == 512) << spectrum.getSize();
    }
    audio.join();
    EXPECT_GT (reads, 0);
    DSPLib::setProcessSampleRate (44100.0f);
}

// Blocks come and go while the audio thread runs the path: the output is always the input passed
// through whole blocks (Dummy), never a half-changed list.
TEST (EngineConcurrency, StructuralChangesWaitForTheBlockInProgress)
{
    SigPathImpl path;
    auto a = makeDummy();
    auto b = makeDummy();
    path.insertBlock (a.get(), 0);

    std::atomic<bool> done { false };
    std::atomic<int> wrong { 0 };
    std::thread audio ([&] {
        TestBlock buffers (2, 128);
        buffers.fillInput (0, 0.5f);
        buffers.fillInput (1, 0.5f);
        while (! done)
        {
            if (path.process (buffers.buffers) && ! buffers.outputIsAll (0, 0.5f))
                ++wrong;
        }
    });

    for (int i = 0; i < 2000; ++i)
    {
        path.insertBlock (b.get(), i % 2 == 0 ? 0 : 1);
        path.swapBlocks (0, 1);
        path.removeBlock (i % 2);
    }
    done = true;
    audio.join();
    EXPECT_EQ (path.size(), 1);
    EXPECT_EQ (wrong.load(), 0);
    DSPLib::setProcessSampleRate (44100.0f);
}
