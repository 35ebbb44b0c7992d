/*
 * Exercises BlockImpl, mostly around the "Dummy" effect, whose output equals its input here, so
 * the block's own behaviour shows in the samples. Settings go in through create, configure and
 * setParameter, audio goes through process, and the results are read back as output channels,
 * stored data or a spectrum computed from a snapshot. Two pieces of process-wide state are
 * involved: the sample rate, which the fixture puts back after each of its tests, and the routing
 * pointer, which is set only while a FakeRouting lives. Two plain rule functions and
 * computeSpectrumDb are also tested directly, without a block.
 */
#include "EngineTestSupport.h"
#include "TestSignals.h"

#include "AmpMatchingRouting.h"
#include "BlockImpl.h"
#include "BlockSpectrum.h"

#include "framework/FxRegistry.h"
#include "framework/SampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace qm::zunt;
using enginetest::TestBlock;
using qm::audioprocessor::ProcessSpec;

namespace
{
const ProcessSpec kModelSpec { 44100, 0, 2 };

// The default argument points at a namespace-scope constant, so it stays valid for as long as any
// block lives. Passing nullptr explicitly is a separate case: a block created without a spec.
std::unique_ptr<BlockImpl> makeBlock (const std::string& id = "Dummy", const ProcessSpec* spec = &kModelSpec)
{
    // create hands back an owning raw pointer. If it throws, no unique_ptr has been formed yet and
    // the exception reaches the caller unchanged.
    return std::unique_ptr<BlockImpl> (BlockImpl::create (id, spec));
}

// Finds out by creating an instance and dropping it again; a null result means the id cannot be
// created here, which lets a test skip instead of fail.
bool isBuilt (const std::string& id)
{
    std::unique_ptr<DSPLib::IFxCommon> fx (DSPLib::FxRegistry::createFx (id));
    return fx != nullptr;
}

/** Stands in for the standalone program's routing; published for the test's lifetime. */
struct FakeRouting : IAmpMatchingRouting
{
    bool auxInput = false;
    bool unitConnected = false;
    // Kept in call order, so a test can check which stages arrived, in what sequence, and that
    // nothing else did.
    std::vector<int> stages;

    // Only one instance should live at a time: the destructor publishes nullptr and does not bring
    // back a routing that was set before.
    FakeRouting() { setAmpMatchingRouting (this); }
    ~FakeRouting() override { setAmpMatchingRouting (nullptr); }

    bool usesAuxInput() override { return auxInput; }
    void setAmpMatchingStage (int stage) override { stages.push_back (stage); }
    bool isHardwareUnitConnected() override { return unitConnected; }
};

/** Leaves the process-wide rate as the other tests expect it. */
class BlockTest : public ::testing::Test
{
protected:
    void TearDown() override { DSPLib::setProcessSampleRate (44100.0f); }
};

/** Runs a block count times on the same stereo input. */
void runBlocks (BlockImpl& block, TestBlock& buffers, int count)
{
    // The block counts its process calls across separate runBlocks calls, so 10 followed by 1
    // reaches the eleventh block.
    for (int i = 0; i < count; ++i)
        block.process (buffers.buffers);
}
} // namespace

TEST_F (BlockTest, UnregisteredIdThrowsInvalidFxid)
{
    try
    {
        makeBlock ("no such effect");
        FAIL() << "expected std::invalid_argument";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ (e.what(), "invalid fxid");
    }
}

// A block runs its effect at the rate of the ProcessSpec it was given or prepared with, and at the
// rate a new effect starts with (44100 Hz) while no ProcessSpec has named one; it never writes the process-wide
// rate itself.
TEST_F (BlockTest, EffectRunsAtTheSpecRateAndKeepsItsOwnWithoutOne)
{
    const char* const kRateDependent = "zunt.preamp";
    const ProcessSpec noRate { 0, 128, 2 };
    const ProcessSpec at96k { 96000, 0, 2 };
    struct Case
    {
        const char* label;
        const ProcessSpec* created;
        const ProcessSpec* preparedLater;
        float expectedRate;
    };
    // A rate of 0 means that the spec names none. The last row therefore expects 96 kHz to survive
    // a later configure with such a spec.
    const Case cases[] = {
        { "created without a spec", nullptr, nullptr, 44100.0f },
        { "created with a spec without a rate", &noRate, nullptr, 44100.0f },
        { "prepared later without a rate", nullptr, &noRate, 44100.0f },
        { "created with a spec at 96 kHz", &at96k, nullptr, 96000.0f },
        { "prepared later at 96 kHz", nullptr, &at96k, 96000.0f },
        { "at 96 kHz, then prepared without a rate", &at96k, &noRate, 96000.0f },
    };

    // Guards the whole table: if the effect sounded the same at both rates, every row would pass
    // whatever rate the block used.
    const std::vector<float> at44k = enginetest::renderEffectAt (kRateDependent, 44100.0f);
    ASSERT_NE (at44k, enginetest::renderEffectAt (kRateDependent, 96000.0f)) << "the probe must tell the rates apart";
    for (const Case& row : cases)
    {
        SCOPED_TRACE (row.label);
        const std::vector<float> expected = enginetest::renderEffectAt (kRateDependent, row.expectedRate);
        // Every row starts from the same process-wide rate, so a row cannot inherit the rate of
        // the one before it.
        DSPLib::setProcessSampleRate (44100.0f);
        auto block = makeBlock (kRateDependent, row.created);
        if (row.preparedLater != nullptr)
            block->configure (*row.preparedLater);
        if (row.expectedRate == 44100.0f)
        {
            EXPECT_EQ (DSPLib::getProcessSampleRate(), 44100.0f) << "the block wrote the process-wide rate";
        }
        block->activate();
        const std::vector<float> rendered = enginetest::renderNode (*block);
        ASSERT_TRUE (testsupport::allFinite (rendered));
        // Exact equality is intended: the block and the bare effect get the same seeded noise in
        // the same block size, so even a small deviation means different settings or state.
        EXPECT_EQ (rendered, expected);
    }
}

TEST_F (BlockTest, ParameterIndexesOutsideTheEffectAreRefused)
{
    auto block = makeBlock();
    ASSERT_EQ (block->getNumParameters(), 64);
    block->setParameter (3, 0.3f);
    EXPECT_FLOAT_EQ (block->getParameter (3), 0.3f);
    EXPECT_EQ (block->getParameterText (3), "3.0");

    // With 64 parameters the last valid index is 63, so 64 is the first one past the end and -1
    // lies below the range. A refused write is silent; reads then give 0.0 and the text "!!!".
    for (int index : { 64, 1000, -1 })
    {
        SCOPED_TRACE (index);
        block->setParameter (index, 0.7f);
        EXPECT_EQ (block->getParameter (index), 0.0f);
        EXPECT_EQ (block->getParameterText (index), "!!!");
    }
    EXPECT_EQ (block->getFxId(), "Dummy");
}

TEST_F (BlockTest, ActivationSwitchesTheNodeAndTheMarkIsItsOwn)
{
    auto block = makeBlock();
    EXPECT_FALSE (block->isActive());
    block->activate();
    EXPECT_TRUE (block->isActive());
    block->deactivate();
    EXPECT_FALSE (block->isActive());

    // Checked after a full activate and deactivate cycle, so a mark tied to activation would show
    // here.
    EXPECT_FALSE (block->isMarked());
    block->mark();
    EXPECT_TRUE (block->isMarked());
    block->unmark();
    EXPECT_FALSE (block->isMarked());
}

TEST (ToneMatchingRule, StageCodeIsTheSinglePrecisionProductTruncated)
{
    struct Case
    {
        float value;
        int stage;
    };
    // 0.051f lies slightly below 0.051. Multiplied by 1000 in double precision it gives about
    // 50.999999, which truncates to 50; in single precision the product rounds to 51.0 first.
    // 0.0509f gives about 50.9 and must become 50, which rules out rounding to nearest.
    for (const Case& row : { Case { 0.051f, 51 }, Case { 0.301f, 301 }, Case { 0.2f, 200 }, Case { 0.202f, 202 },
                             Case { 0.5f, 500 }, Case { 0.0f, 0 }, Case { 0.0509f, 50 } })
    {
        SCOPED_TRACE (row.value);
        EXPECT_EQ (BlockImpl::toneMatchingStageCode (row.value), row.stage);
    }
}

TEST (ToneMatchingRule, PluginAuxInputFollowsTheSampleStages)
{
    struct Case
    {
        float value;
        bool before, after;
    };
    // Stages 200 and 201 switch the flag on, 300 keeps whatever it was, and 100 and 203 switch it
    // off.
    for (const Case& row : { Case { 0.201f, false, true }, Case { 0.2f, false, true }, Case { 0.3f, true, true },
                             Case { 0.3f, false, false }, Case { 0.1f, true, false }, Case { 0.203f, true, false } })
    {
        SCOPED_TRACE (row.value);
        EXPECT_EQ (BlockImpl::toneMatchingAuxInput (row.value, row.before), row.after);
    }
}

TEST_F (BlockTest, OnlyTheToneMatchingBlocksFirstParameterReachesTheRouting)
{
    FakeRouting routing;
    // Uses the same index and value that the tone-matching block forwards as stage 200 below, so
    // the effect id alone makes the difference.
    auto other = makeBlock();
    other->setParameter (0, 0.2f);
    EXPECT_TRUE (routing.stages.empty());

    if (! isBuilt (BlockImpl::kToneMatchingId))
        GTEST_SKIP() << "the tone-matching effect is not part of this build";
    auto toneMatching = makeBlock (BlockImpl::kToneMatchingId);
    toneMatching->setParameter (0, 0.2f);
    toneMatching->setParameter (0, 0.5f);
    toneMatching->setParameter (1, 0.2f);
    // While a hardware unit is connected, the change to 0.3 must not be forwarded, so no 300
    // appears in the expected list.
    routing.unitConnected = true;
    toneMatching->setParameter (0, 0.3f);
    EXPECT_EQ (routing.stages, (std::vector<int> { 200, 500 }));
}

TEST_F (BlockTest, PluginToneMatchingBlockKeepsItsOwnAuxInputFlag)
{
    if (! isBuilt (BlockImpl::kToneMatchingId))
        GTEST_SKIP() << "the tone-matching effect is not part of this build";
    // No routing is published in this test, so the block has to track the flag itself. The value
    // 0.3 comes straight after 0.201 to show that stage 300 holds the flag.
    auto block = makeBlock (BlockImpl::kToneMatchingId);
    block->setParameter (0, 0.201f);
    EXPECT_TRUE (block->usesOwnAuxInput());
    block->setParameter (0, 0.3f);
    EXPECT_TRUE (block->usesOwnAuxInput());
    block->setParameter (0, 0.1f);
    EXPECT_FALSE (block->usesOwnAuxInput());
}

TEST_F (BlockTest, RoutingChoosesBetweenInputAndDry)
{
    auto block = makeBlock();
    block->activate();
    TestBlock buffers (2, 32);
    // Both inputs and the dry level differ from one another, so each output sample tells which
    // source it came from.
    buffers.fillInput (0, 0.25f);
    buffers.fillInput (1, 0.5f);
    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 32; ++i)
            buffers.dry[size_t (c)][i] = -0.75f;

    EXPECT_TRUE (block->process (buffers.buffers));
    EXPECT_EQ (buffers.output (1), std::vector<float> (32, 0.5f));

    // Published after the block was created and has already processed once, so the block must
    // consult the routing while processing, not just at construction.
    FakeRouting routing;
    routing.auxInput = true;
    EXPECT_TRUE (block->process (buffers.buffers));
    EXPECT_EQ (buffers.output (0), std::vector<float> (32, -0.75f));
    EXPECT_EQ (buffers.output (1), std::vector<float> (32, -0.75f));
}

TEST_F (BlockTest, ChannelsBeyondTheEffectsTwoPassThrough)
{
    auto block = makeBlock();
    TestBlock buffers (4, 32);
    for (int c = 0; c < 4; ++c)
        buffers.fillInput (c, 0.1f * float (c + 1));
    EXPECT_TRUE (block->process (buffers.buffers));
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ (buffers.output (c), std::vector<float> (32, 0.1f * float (c + 1))) << "channel " << c;
}

TEST_F (BlockTest, SnapshotOfOutputZeroIsTakenOnEveryEleventhBlock)
{
    auto block = makeBlock();
    TestBlock buffers (2, 64);
    DSPLib::FloatBuffer spectrum;
    // Three entries is a size no snapshot here would produce, so an unwanted resize by the failed
    // read is noticed.
    spectrum.resize (3);

    runBlocks (*block, buffers, 10);
    EXPECT_EQ (block->readDataSize (kSpectrumDataId), 0u);
    EXPECT_FALSE (block->readSpectrum (spectrum));
    EXPECT_EQ (spectrum.getSize(), 3) << "left alone without a snapshot";

    runBlocks (*block, buffers, 1);
    // The size counts spectrum bins, half the snapshot's samples: 64 samples give 32, and the
    // 256-sample block below gives 128.
    EXPECT_EQ (block->readDataSize (kSpectrumDataId), 32u);

    // A longer block shows up only at the 22nd call.
    TestBlock longer (2, 256);
    runBlocks (*block, longer, 10);
    EXPECT_EQ (block->readDataSize (kSpectrumDataId), 32u);
    runBlocks (*block, longer, 1);
    EXPECT_EQ (block->readDataSize (kSpectrumDataId), 128u);
}

TEST_F (BlockTest, BinCentredFullScaleSinePeaksNearMinus18DbOnEveryRead)
{
    constexpr int kLength = 512;
    constexpr int kBin = 32;
    auto block = makeBlock();
    TestBlock buffers (2, kLength);
    buffers.setInput (0, testsupport::sine (kBin, kLength, kLength));
    buffers.setInput (1, testsupport::sine (100, kLength, kLength)); // channel 1 is not the snapshot
    runBlocks (*block, buffers, BlockImpl::kSnapshotInterval);

    // Reading must not consume or alter the snapshot, so the second pass, with a fresh buffer, has
    // to give the same result without any further processing.
    for (int read = 0; read < 2; ++read)
    {
        SCOPED_TRACE ("read " + std::to_string (read));
        DSPLib::FloatBuffer spectrum;
        ASSERT_TRUE (block->readSpectrum (spectrum));
        ASSERT_EQ (spectrum.getSize(), kLength / 2);
        const float* begin = spectrum.getData();
        const auto loudest = std::max_element (begin, begin + spectrum.getSize()) - begin;
        EXPECT_EQ (loudest, kBin);
        // -18.06 dB is 20 log10 (1/8), so a full-scale sine centred on a bin reads as a magnitude
        // of 0.125.
        EXPECT_NEAR (spectrum[kBin], -18.06f, 0.05f);
        EXPECT_LT (spectrum[100], -60.0f);
    }
}

TEST (BlockSpectrum, WritesTheLargestPowerOfTwoBinsAndResizesToHalfTheSnapshot)
{
    struct Case
    {
        int length, entries, written;
    };
    // A length of 1000 allows 500 entries, and the largest power of two within that is 256, so
    // entries 256 to 499 stay untouched. A length of 1 leaves no entries and nothing to write.
    for (const Case& row : { Case { 1000, 500, 256 }, Case { 512, 256, 256 }, Case { 3, 1, 1 }, Case { 1, 0, 0 } })
    {
        SCOPED_TRACE (row.length);
        DSPLib::FloatBuffer spectrum;
        spectrum.resize (row.entries);
        for (int k = 0; k < row.entries; ++k)
            spectrum[k] = 7.0f;
        computeSpectrumDb (testsupport::noise (row.length, 3), spectrum);
        ASSERT_EQ (spectrum.getSize(), row.entries);
        // Compares two conditions, so it fails both when a bin that should be written still holds
        // the marker 7 and when one beyond the written range has lost it.
        for (int k = 0; k < row.entries; ++k)
            EXPECT_EQ (spectrum[k] == 7.0f, k >= row.written) << "entry " << k;
    }

    DSPLib::FloatBuffer silent;
    computeSpectrumDb (std::vector<float> (64, 0.0f), silent);
    // Silence is not clamped to a floor: a zero magnitude becomes minus infinity, which users of
    // the spectrum must be able to take.
    EXPECT_TRUE (std::isinf (silent[0]) && silent[0] < 0.0f);
}

TEST_F (BlockTest, StoredCapturesAreTypedAndRawReadsGoToTheEffect)
{
    auto block = makeBlock();
    DSPLib::FloatBuffer capture;
    capture.resize (2);
    capture[0] = 5.0f;
    // True means that the id names a capture slot, not that data was copied; an empty slot also
    // returns true.
    EXPECT_TRUE (block->readStoredCapture (kStoredSourceCaptureId, capture));
    EXPECT_EQ (capture.getSize(), 2) << "an empty capture leaves the buffer alone";
    EXPECT_EQ (capture[0], 5.0f);

    const float floats[3] = { 1.0f, 2.0f, 3.0f };
    EXPECT_FALSE (block->writeBlob (100, floats, 3));
    EXPECT_FALSE (block->readStoredCapture (100, capture));
    EXPECT_TRUE (block->writeBlob (kStoredTargetCaptureId, floats, 3));
    // Counted in floats, not bytes. The source slot still reports 0, so the two captures are
    // stored separately.
    EXPECT_EQ (block->readDataSize (kStoredTargetCaptureId), 3u);
    EXPECT_EQ (block->readDataSize (kStoredSourceCaptureId), 0u);
    ASSERT_TRUE (block->readStoredCapture (kStoredTargetCaptureId, capture));
    EXPECT_EQ (TestBlock::samplesOf (capture), (std::vector<float> { 1.0f, 2.0f, 3.0f }));

    // Whatever id a caller names, raw memory is only handed to the effect.
    TestBlock buffers (2, 64);
    // Fills the snapshot first, so both the target capture and the spectrum hold data when the raw
    // reads below are refused.
    runBlocks (*block, buffers, BlockImpl::kSnapshotInterval);
    for (unsigned id : { unsigned (kStoredTargetCaptureId), unsigned (kSpectrumDataId), 0u })
    {
        SCOPED_TRACE (id);
        // The marker values show that a refused read leaves the caller's memory as it was.
        float raw[4] = { 9.0f, 9.0f, 9.0f, 9.0f };
        EXPECT_FALSE (block->readData (id, raw, sizeof (raw)));
        EXPECT_EQ (raw[0], 9.0f);
        EXPECT_EQ (raw[3], 9.0f);
    }
}
