/*
 * Checks the block model against its engine block, the core: creation by type id, parameter
 * access, activation, selection and who deletes the core. Reads of parameters and of the active
 * state go to the core, and writes reach it before listeners run. Most tests bind a FakeBlock
 * through blockOn and keep the raw pointer to look behind the model, which is valid only until the
 * model lets go of the core. Tests that need real engine blocks or type ids go through makeBlock
 * instead.
 */
#include "EngineModelSupport.h"
#include "ModelTestSupport.h"

#include "BlockModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace modeltest;

namespace
{
// The caller owns the result, which is null when no engine block exists for the id.
std::unique_ptr<BlockModel> makeBlock (const std::string& typeId)
{
    return std::unique_ptr<BlockModel> (BlockModel::create (typeId));
}

/** A reset block model bound to a fake core that it owns. */
std::unique_ptr<BlockModel> blockOn (FakeBlock* core)
{
    auto model = std::make_unique<BlockModel>();
    // Has to come before setCore, because reset drops the bound core.
    model->reset();
    model->setCore (core);
    return model;
}
} // namespace

// The type id names the block; an id holding "eq" makes its engine block from the id without its
// last character, so the bare "zunt.eq" asks for "zunt.e", which does not exist.
TEST (BlockModelCreate, TypeIdsAndTheirEngineBlocks)
{
    struct Case
    {
        const char* typeId;
        const char* engineId; // null: no model
    };
    // For "zunt.eq1" the last character goes and the core is "zunt.eq", so numbered equalisers
    // share one kind of engine block.
    for (const Case& row : { Case { "zunt.preamp", "zunt.preamp" }, Case { "zunt.eq1", "zunt.eq" }, Case { "zunt.eq2", "zunt.eq" },
                             Case { "zunt.peaveyeq1", "zunt.peaveyeq" }, Case { "zunt.peaveyeq2", "zunt.peaveyeq" },
                             Case { "zunt.toneMatching", "zunt.toneMatching" }, Case { "zunt.eq", nullptr },
                             Case { "zunt.peaveyeq", nullptr }, Case { "no.such.block", nullptr }, Case { "", nullptr } })
    {
        SCOPED_TRACE (row.typeId);
        // Cleared for each row, so the count of 1 below belongs to this id alone.
        LogCapture::instance().clear();
        auto block = makeBlock (row.typeId);
        if (row.engineId == nullptr)
        {
            EXPECT_EQ (block, nullptr);
            EXPECT_EQ (LogCapture::instance().count ("*** invalid argument of block: invalid fxid"), 1);
            continue;
        }
        ASSERT_NE (block, nullptr);
        // The model keeps the full type id even where the core's own id is shorter.
        EXPECT_EQ (block->getString ("id"), row.typeId);
        EXPECT_EQ (block->toString(), row.typeId);
        ASSERT_NE (block->getCore(), nullptr);
        EXPECT_EQ (block->getCore()->getFxId(), row.engineId);
    }
}

// The extra members exist only on the block types that use them, so has() must be false on a
// preamp.
TEST (BlockModelCreate, DefaultsAndTheMembersOfTheLoaderAndOfToneMatching)
{
    auto preamp = makeBlock ("zunt.preamp");
    EXPECT_FALSE (preamp->isActive());
    EXPECT_FALSE (preamp->getCore()->isActive());
    EXPECT_EQ (preamp->getString ("selected"), "false");
    EXPECT_EQ (preamp->getString ("name"), "Untitled");
    EXPECT_FALSE (preamp->has ("IsAudioRouting"));
    EXPECT_FALSE (preamp->has ("wavFileName"));

    auto toneMatching = makeBlock ("zunt.toneMatching");
    // An ASSERT, because the next line dereferences the result.
    ASSERT_NE (toneMatching->get ("IsAudioRouting"), nullptr);
    EXPECT_EQ (toneMatching->get ("IsAudioRouting")->getType(), QMVariant::kBool);
    EXPECT_FALSE (toneMatching->getBool ("IsAudioRouting"));

    auto loader = makeBlock ("zunt.IRLoader");
    struct Member
    {
        const char* key;
        int32_t kind;
        const char* text;
    };
    // The kind matters as well as the value: a float zero prints as "0.000000", an unsigned zero
    // as "0".
    for (const Member& member : { Member { "wavFileName", QMVariant::kString, "" }, Member { "wavSampleRate", QMVariant::kFloat, "0.000000" },
                                  Member { "wavBitDepth", QMVariant::kUInt, "0" } })
    {
        SCOPED_TRACE (member.key);
        const auto value = loader->get (member.key);
        ASSERT_NE (value, nullptr);
        EXPECT_EQ (value->getType(), member.kind);
        EXPECT_EQ (value->toString(), member.text);
    }
}

TEST (BlockModelParameters, ReadsComeFromTheCoreWritesReachItBeforeListeners)
{
    auto* core = new FakeBlock (3);
    auto block = blockOn (core);
    // Written straight into the core, past the model, so the reads below can only get these values
    // by asking the core.
    core->values = { 0.1f, 0.2f, 0.3f };
    EXPECT_EQ (block->getNumParameters(), 3);
    EXPECT_EQ (block->getParam (2), 0.3f);
    EXPECT_EQ (block->getParameterText (1), "text 1");

    // No parameter holds -1, so a listener that never ran is noticed.
    float seenByListener = -1.0f;
    void* seenSender = nullptr;
    // "#1" is the attribute key of parameter 1. The listener reads the core itself, not the event,
    // to see what the engine holds at that moment.
    block->onChange ("#1", nullptr, [&] (std::string, void*, const QMModel::AttributeMap&, void* sender)
    {
        seenByListener = core->values[1];
        seenSender = sender;
    });
    // Only its address is used, to recognise who made the change.
    int sender = 0;
    block->setParam (1, 0.75f, &sender);
    EXPECT_EQ (core->values[1], 0.75f);
    EXPECT_EQ (seenByListener, 0.75f) << "the engine is changed when listeners run";
    EXPECT_EQ (seenSender, &sender);

    core->values[1] = 0.5f; // the engine changed behind the model's back: reads follow it
    EXPECT_EQ (block->getParam (1), 0.5f);
    EXPECT_EQ (block->getFloat ("#1"), 0.5f);
}

// Amp templates and host automation may name any index: outside the core's range the read logs and
// gives 0 (an empty value through get), never a value of some other parameter.
TEST (BlockModelParameters, IndexesOutsideTheCoreGiveZero)
{
    auto* core = new FakeBlock (3);
    auto block = blockOn (core);
    core->values = { 0.1f, 0.2f, 0.3f };
    // 3 is the first index past the end of a core with three parameters, and -1 lies before its
    // start.
    for (const int index : { 3, 4, 1000, -1 })
    {
        SCOPED_TRACE (index);
        LogCapture::instance().clear();
        EXPECT_EQ (block->get (BlockModel::paramKey (index)), nullptr);
        EXPECT_EQ (block->getParam (index), 0.0f);
        // One line from get and one from getParam.
        EXPECT_EQ (LogCapture::instance().count ("accessing param index #" + std::to_string (index) + " out of bound"), 2);
    }
    // Keys with no number, or with text after it: "#1x" must not be taken for parameter 1.
    for (const char* key : { "#", "#x", "#1x" })
    {
        SCOPED_TRACE (key);
        EXPECT_EQ (block->get (key), nullptr);
    }

    // Without a core there are no parameters, and a read gives 0 instead of using a null pointer.
    BlockModel unbound;
    unbound.reset();
    EXPECT_EQ (unbound.getParam (0), 0.0f);
    EXPECT_EQ (unbound.getNumParameters(), 0);
}

TEST (BlockModelParameters, EveryRealBlockReadsBackWhatItWasGiven)
{
    auto block = makeBlock ("zunt.tonestack");
    ASSERT_GT (block->getNumParameters(), 2);
    // 0.8125 is 13/16, exact in a float, so equality holds if the block stores it unchanged.
    block->setParam (1, 0.8125f, nullptr);
    EXPECT_EQ (block->getParam (1), 0.8125f);
    EXPECT_EQ (block->getCore()->getParameter (1), 0.8125f);
}

// Switching on a block already on leaves the core alone, but the value is still stored and raised.
TEST (BlockModelActivation, TheCoreIsSwitchedOnlyOnAChange)
{
    auto* core = new FakeBlock (1);
    auto block = blockOn (core);
    EventRecorder events;
    events.listenTo (*block, { "change:isActive" });

    block->set ("isActive", makeVariant (true), nullptr);
    block->set ("isActive", makeVariant (true), nullptr);
    block->set ("isActive", makeVariant (false), nullptr);
    // Three writes give two calls: the second true finds the core already active.
    EXPECT_EQ (core->calls, (std::vector<std::string> { "activate", "deactivate" }));
    EXPECT_EQ (std::count (events.lines.begin(), events.lines.end(), "named change:isActive newValue=1 oldValue=0 sender=null"), 1);
    EXPECT_EQ (std::count (events.lines.begin(), events.lines.end(), "named change:isActive newValue=1 oldValue=1 sender=null"), 1);
    EXPECT_EQ (events.lines.size(), 6u) << "three changes, each to the named and the any-change listener";

    // Set behind the model, whose last stored value is false; only a read that asks the core gives
    // true.
    core->active = true; // reads ask the core
    EXPECT_TRUE (block->isActive());
}

// The attribute holds the text "true" or "false" and not a boolean, so code reading it directly
// must compare strings.
TEST (BlockModelSelection, SelectedIsAText)
{
    auto block = makeBlock ("zunt.cab");
    EXPECT_FALSE (block->isSelected());
    block->select();
    EXPECT_EQ (block->get ("selected")->getType(), QMVariant::kString);
    EXPECT_TRUE (block->isSelected());
    block->unselect();
    EXPECT_EQ (block->getString ("selected"), "false");
}

TEST (BlockModelCore, OwnedCoresGoWhenReplacedOrWithTheModelTheLiveCoreNever)
{
    bool firstGone = false, secondGone = false;
    // The fake sets the flag in its destructor, so deletion can be seen without touching the dead
    // core.
    auto* first = new FakeBlock (1, "first", &firstGone);
    auto* second = new FakeBlock (1, "second", &secondGone);
    auto block = blockOn (first);

    // Deleting the old core before comparing it with the new one would leave the model bound to
    // freed memory.
    block->setCore (first);
    EXPECT_FALSE (firstGone) << "binding the core already bound never deletes it";
    EXPECT_EQ (block->getCore(), first);
    block->setParam (0, 0.5f, nullptr);
    EXPECT_EQ (first->values[0], 0.5f) << "and it is still usable";

    block->setCore (second);
    EXPECT_TRUE (firstGone);
    EXPECT_EQ (block->getCore(), second);

    // This is the unique_ptr's reset, which destroys the model; the model's own reset would be
    // block->reset().
    block.reset();
    EXPECT_TRUE (secondGone);
}

TEST (BlockModelCore, AHeldCoreOutlivesItsReplacement)
{
    bool gone = false;
    auto* first = new FakeBlock (1, "first", &gone);
    auto block = blockOn (first);
    // Shares ownership with the model, so the core is deleted when the last holder lets go: here
    // at held.reset(), not at setCore.
    auto held = block->holdCore();
    block->setCore (nullptr);
    EXPECT_FALSE (gone) << "another thread's call into it may still run";
    EXPECT_EQ (block->getCore(), nullptr);
    held.reset();
    EXPECT_TRUE (gone);
}

TEST (BlockModelCore, ResetDropsTheBinding)
{
    auto* core = new FakeBlock (2);
    auto block = blockOn (core);
    // The model's own reset: the model stays usable but has no core, so it reports no parameters.
    // The raw core pointer is not used after this.
    block->reset();
    EXPECT_EQ (block->getCore(), nullptr);
    EXPECT_EQ (block->getNumParameters(), 0);
}
