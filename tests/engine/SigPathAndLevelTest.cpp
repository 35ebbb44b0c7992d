/*
 * Checks the decibel conversions, the level stage that scales a signal by them, and the signal
 * path that runs effect blocks in order. A level of -1000 dB stands for exact silence, and the
 * level stage must reach it with plain zeros. The stage writes only to its outputs, so its
 * neighbours in parallel and serial groups still hear the unscaled signal. The path tests own
 * their blocks and hand the path raw pointers, which it configures, reorders and drops without
 * deleting them.
 */
#include "EngineTestSupport.h"

#include "BlockImpl.h"
#include "Decibels.h"
#include "LevelControlImpl.h"
#include "ParallelAudioProcessorGroup.h"
#include "SigPathImpl.h"

#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <memory>

using namespace qm::zunt;
using enginetest::TestBlock;
using qm::audioprocessor::ProcessSpec;

TEST (Decibels, ConversionsAndTheSilenceFloor)
{
    EXPECT_EQ (dbToGain (-12.0f), 0.25118864f);
    EXPECT_EQ (dbToGain (0.0f), 1.0f);
    // The formula agrees: 10^(-1000/20) is 10^-50, which is smaller than any float above zero.
    EXPECT_EQ (dbToGain (-1000.0f), 0.0f) << "so a -1000 dB level is silence";

    struct Case
    {
        float gain, db;
    };
    for (const Case& row : { Case { 0.000005f, -1000.0f }, Case { 0.0f, -1000.0f }, Case { -0.5f, -1000.0f },
                             Case { 0.00001f, -1000.0f }, // the float lies just below the double threshold
                             Case { 1.0f, 0.0f }, Case { 0.1f, -20.0f }, Case { 2.0f, 6.0206f } })
    {
        SCOPED_TRACE (row.gain);
        EXPECT_NEAR (gainToDb (row.gain), row.db, 1e-4f);
    }
    // Just above the threshold the true value is returned: 20 * log10(0.0000101) is about -99.91.
    // The result therefore jumps from near -100 straight to -1000.
    EXPECT_NEAR (gainToDb (0.0000101f), -99.9136f, 1e-3f);
}

TEST (LevelControl, ZeroDbCopiesTheInputUnchanged)
{
    // A new stage stands at 0 dB, a gain of exactly 1, so the samples can be compared for
    // equality.
    LevelControlImpl level;
    TestBlock block (2, 8);
    const std::vector<float> ramp { -1.0f, -0.5f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.125f };
    block.setInput (0, ramp);
    // Uses the overload that takes a pointer; the next test calls the one that takes a reference.
    EXPECT_TRUE (level.process (&block.buffers));
    EXPECT_EQ (block.output (0), ramp);
    EXPECT_EQ (block.input (0), ramp);
    EXPECT_EQ (level.getPeak(), 1.0f);
}

TEST (LevelControl, WritesTheScaledInputToItsOutputsAndMeasuresTheirPeak)
{
    LevelControlImpl level;
    TestBlock block (2, 4);
    const std::vector<float> left { 0.5f, -0.25f, 0.0f, 0.1f };
    block.setInput (0, left);
    block.setInput (1, { 0.2f, -0.8f, 0.3f, 0.0f });
    level.process (block.buffers);
    EXPECT_FLOAT_EQ (level.getPeak(), 0.8f) << "the loudest sample of any channel, as a magnitude";

    level.setLevel (-6.0f);
    EXPECT_EQ (level.getLevel(), -6.0f);
    level.process (block.buffers);
    const float minus6Db = 0.50118723f; // 10^(-6/20)
    for (size_t i = 0; i < left.size(); ++i)
        EXPECT_NEAR (block.output (0)[i], left[i] * minus6Db, 1e-7f) << "sample " << i;
    EXPECT_EQ (block.input (0), left) << "the input is read only";
    // The peak is measured after scaling and starts afresh with each block: 0.8 * 0.5012 is about
    // 0.401, while a running maximum would still show 0.8.
    EXPECT_NEAR (level.getPeak(), 0.8f * minus6Db, 1e-7f);

    level.setLevel (-1000.0f);
    level.process (block.buffers);
    EXPECT_EQ (level.getPeak(), 0.0f);
    EXPECT_EQ (block.output (1), std::vector<float> (4, 0.0f));
}

// A level stage beside a sibling in a parallel group, inside a serial group: the sibling, which runs
// after it, and the serial group's later child hear the input as it came in.
TEST (LevelControl, SiblingsAndLaterChildrenHearTheUnscaledInput)
{
    constexpr int kSamples = 16;
    LevelControlImpl level;
    level.setLevel (-6.0f);
    enginetest::OffsetNode sibling (0.0f), later (0.0f);
    qm::audioprocessor::ParallelAudioProcessorGroup parallel;
    qm::audioprocessor::SerialAudioProcessorGroup serial;
    parallel.activate();
    serial.activate();
    parallel.insert (0, &sibling);
    parallel.insert (1, &level); // children run last first: the level stage before its sibling
    serial.insert (0, &parallel);
    serial.insert (1, &later);

    TestBlock block (1, kSamples);
    block.fillInput (0, 0.5f);
    ASSERT_TRUE (serial.process (block.buffers));

    const float minus6Db = 0.50118723f;
    EXPECT_EQ (sibling.seenInput, std::vector<float> (kSamples, 0.5f));
    EXPECT_EQ (later.seenDry, std::vector<float> (kSamples, 0.5f));
    EXPECT_EQ (block.input (0), std::vector<float> (kSamples, 0.5f));
    // The stage gives about 0.2506 and the sibling 0.5, so the sum is about 0.7506; the later
    // child adds 0.
    for (float sample : block.output (0))
        EXPECT_NEAR (sample, 0.5f * minus6Db + 0.5f, 1e-6f) << "the scaled copy plus the sibling's";
}

namespace
{
class SigPathTest : public ::testing::Test
{
protected:
    // This rate is shared state outside the fixture, so it is put back after each test; a case
    // working at 48000 Hz would otherwise pass its rate on to the next.
    void TearDown() override { DSPLib::setProcessSampleRate (44100.0f); }

    std::unique_ptr<BlockImpl> makeBlock (const ProcessSpec* spec = nullptr, const std::string& fxid = "Dummy")
    {
        // The factory returns a raw pointer. Wrapping it at once makes the test the owner, and the
        // path is only given get().
        return std::unique_ptr<BlockImpl> (BlockImpl::create (fxid, spec));
    }

    SigPathImpl path;
};
} // namespace

TEST_F (SigPathTest, IsActiveFromConstructionAndPassesThroughItsBlocks)
{
    EXPECT_TRUE (path.isActive());
    auto block = makeBlock();
    path.insertBlock (block.get(), 0);
    TestBlock buffers (2, 16);
    buffers.fillInput (0, 0.5f);
    EXPECT_TRUE (path.process (buffers.buffers));
    EXPECT_EQ (buffers.output (0), std::vector<float> (16, 0.5f));
}

TEST_F (SigPathTest, BlockInsertedIntoAPreparedPathIsConfiguredOneInsertedBeforeIsNot)
{
    const ProcessSpec modelSpec { 44100, 0, 2 };
    auto before = makeBlock (&modelSpec);
    path.insertBlock (before.get(), 0);
    EXPECT_EQ (before->getSpec().sampleRate, 44100) << "keeps its own spec until the path is prepared";

    // Reaches the blocks already in the path. Those inserted later get the same spec from
    // insertBlock, as the second half shows.
    path.configure ({ 48000, 128, 1 });
    EXPECT_EQ (before->getSpec().sampleRate, 48000);
    EXPECT_EQ (before->getSpec().channels, 1);

    auto after = makeBlock (&modelSpec, "zunt.preamp");
    path.insertBlock (after.get(), 0);
    EXPECT_EQ (after->getSpec().sampleRate, 48000);
    EXPECT_EQ (after->getSpec().channels, 1);
    after->activate();
    // A matching spec does not prove that the effect took over the rate, so the rendered samples
    // are compared with the same effect rendered at 48000 Hz.
    EXPECT_EQ (enginetest::renderNode (*after), enginetest::renderEffectAt ("zunt.preamp", 48000.0f))
        << "its effect now runs at the path's rate";
    EXPECT_EQ (path.getBlock (0), after.get());
    EXPECT_EQ (path.getBlock (1), before.get());
}

TEST_F (SigPathTest, RemoveAndSwapLeaveBlocksAliveAndInOrder)
{
    auto a = makeBlock();
    auto b = makeBlock();
    auto c = makeBlock();
    path.insertBlock (a.get(), 0);
    path.insertBlock (b.get(), 1);
    path.insertBlock (c.get(), 2);
    // Turns a b c into c b a. The equal swap that follows changes nothing, and removing index 1
    // takes out b and leaves c a.
    path.swapBlocks (0, 2);
    EXPECT_EQ (path.getBlock (0), c.get());
    EXPECT_EQ (path.getBlock (2), a.get());
    path.swapBlocks (1, 1);
    EXPECT_EQ (path.getBlock (1), b.get());

    path.removeBlock (1);
    ASSERT_EQ (path.size(), 2);
    EXPECT_EQ (path.getBlock (1), a.get());
    b->setParameter (0, 0.25f);
    EXPECT_FLOAT_EQ (b->getParameter (0), 0.25f) << "the removed block stays usable by its model";
}

TEST_F (SigPathTest, RefusesWhatIsNotAnEngineBlock)
{
    // A null block is ignored and not stored, so the size stays 0.
    path.insertBlock (nullptr, 0);
    EXPECT_EQ (path.size(), 0);
}
