/*
 * Runs blocks through serial, parallel and exclusive processor groups and checks which buffers a
 * child is handed, what reaches the output, and how children are configured, activated and
 * reported to observers. OffsetNode children add a known offset and record the buffers they saw,
 * so an output sum tells which children contributed and the recorded pointers tell how they were
 * chained. A group does no processing until it is active, which GroupFixture takes care of and
 * ExclusiveFixture leaves to the test. Groups hold plain pointers to nodes owned by the tests, so
 * declaration order and scopes matter.
 */
#include "EngineTestSupport.h"

#include "ExclusiveAudioProcessorGroup.h"
#include "ParallelAudioProcessorGroup.h"
#include "SerialAudioProcessorGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace qm::audioprocessor;
using enginetest::OffsetNode;
using enginetest::TestBlock;

namespace
{
constexpr int kSamples = 16;

std::vector<float> filled (float value) { return std::vector<float> (kSamples, value); }

/** Owns the children of a group under test. */
template <typename Group>
struct GroupFixture
{
    // Members are destroyed in reverse order, so the children go before the group here;
    // ExclusiveFixture declares them the other way round.
    Group group;
    std::vector<std::unique_ptr<OffsetNode>> children;

    GroupFixture() { group.activate(); }

    OffsetNode& add (float offset, bool produces = true)
    {
        // Each child is allocated on its own, so the pointer held by the group and the returned
        // reference stay valid when the vector grows.
        children.push_back (std::make_unique<OffsetNode> (offset, produces));
        group.insert (group.size(), children.back().get());
        return *children.back();
    }
};
} // namespace

TEST (SerialGroup, WithoutProducingChildReturnsFalseAndLeavesOutputs)
{
    struct Case
    {
        const char* label;
        int silentChildren;
    };
    for (const Case& row : { Case { "no children", 0 }, Case { "one silent child", 1 }, Case { "two silent children", 2 } })
    {
        SCOPED_TRACE (row.label);
        GroupFixture<SerialAudioProcessorGroup> f;
        for (int i = 0; i < row.silentChildren; ++i)
            f.add (1.0f, false);
        TestBlock block (2, kSamples);
        // The input (0.5) and the preset outputs (7) differ, so a group that passed its input
        // through would be noticed.
        block.fillInput (0, 0.5f);
        block.fillOutput (0, 7.0f);
        block.fillOutput (1, 7.0f);

        EXPECT_FALSE (f.group.process (block.buffers));
        EXPECT_EQ (block.output (0), filled (7.0f));
        EXPECT_EQ (block.output (1), filled (7.0f));
    }
}

TEST (SerialGroup, ProducingChildrenPingPongBetweenOutputsAndScratch)
{
    // Children add 1, 10, 100, 1000: the sum shows every child ran on the previous one's result.
    for (int count = 1; count <= 4; ++count)
    {
        SCOPED_TRACE ("children: " + std::to_string (count));
        GroupFixture<SerialAudioProcessorGroup> f;
        float offset = 1.0f, total = 0.0f;
        // For three children the total is 111, giving 111.5 and 111.25 on the two channels. All
        // these sums are exact in float, so they can be compared for equality.
        for (int i = 0; i < count; ++i, offset *= 10.0f)
        {
            f.add (offset);
            total += offset;
        }
        TestBlock block (2, kSamples);
        block.fillInput (0, 0.5f);
        block.fillInput (1, 0.25f);

        ASSERT_TRUE (f.group.process (block.buffers));
        // With an even count the last child writes the scratch buffers, so this also proves the
        // copy back: two children must leave 0.5 + 11 = 11.5 in the outputs.
        EXPECT_EQ (block.output (0), filled (0.5f + total));
        EXPECT_EQ (block.output (1), filled (0.25f + total));

        // Odd positions write the group's outputs, even ones the scratch buffers; the first child
        // reads the group's input, every later one the previous child's output.
        for (int i = 0; i < count; ++i)
        {
            // The index starts at 0, so i = 0 and i = 2 are the odd positions that write the
            // group's outputs.
            const OffsetNode& child = *f.children[size_t (i)];
            EXPECT_EQ (child.seenOutputs == block.outputs.data(), i % 2 == 0) << "child " << i;
            if (i == 0)
                EXPECT_EQ (child.seenInputs, block.inputs.data());
            else
                EXPECT_EQ (child.seenInputs, f.children[size_t (i - 1)]->seenOutputs) << "child " << i;
        }
        EXPECT_EQ (block.input (0), filled (0.5f)) << "the input is not changed by the group";
    }
}

// After a child returns false, the next one reads the same buffers that child read. Here first
// leaves 1.5, the 5 of silent is dropped, and third turns 1.5 into 11.5 outside the group's
// outputs, so the group has to copy the result back even though the number of children is odd.
TEST (SerialGroup, SilentChildDoesNotMoveTheChain)
{
    GroupFixture<SerialAudioProcessorGroup> f;
    OffsetNode& first = f.add (1.0f);
    OffsetNode& silent = f.add (5.0f, false);
    OffsetNode& third = f.add (10.0f);
    TestBlock block (1, kSamples);
    block.fillInput (0, 0.5f);

    ASSERT_TRUE (f.group.process (block.buffers));
    EXPECT_EQ (silent.calls, 1);
    EXPECT_EQ (silent.seenInputs, first.seenOutputs);
    EXPECT_EQ (third.seenInputs, first.seenOutputs);
    EXPECT_NE (third.seenOutputs, block.outputs.data());
    EXPECT_EQ (block.output (0), filled (11.5f)) << "copied back from the scratch buffers";
}

// The first child works directly on the group's input buffers and is set to overwrite them, so the
// dry signal must be a copy made before any child runs. The sum is 0.5 + 1 + 100 = 101.5, because
// second returns false and its 10 is left out.
TEST (SerialGroup, EveryChildSeesTheGroupInputAsDry)
{
    GroupFixture<SerialAudioProcessorGroup> f;
    OffsetNode& scribbler = f.add (1.0f);
    scribbler.overwritesInput = true;
    OffsetNode& second = f.add (10.0f, false);
    OffsetNode& third = f.add (100.0f);
    TestBlock block (1, kSamples);
    block.fillInput (0, 0.5f);
    block.dry[0].clear(); // what the group is given as dry is never read

    ASSERT_TRUE (f.group.process (block.buffers));
    for (const OffsetNode* child : { &scribbler, &second, &third })
        EXPECT_EQ (child->seenDry, filled (0.5f));
    EXPECT_EQ (block.output (0), filled (101.5f));
}

TEST (SerialGroup, NestedGroupRunsAsOneChild)
{
    GroupFixture<SerialAudioProcessorGroup> root;
    root.add (1.0f);
    GroupFixture<SerialAudioProcessorGroup> inner;
    OffsetNode& innerChild = inner.add (10.0f);
    // Inserted directly and not through add, so the root fixture does not own the inner group, and
    // its children vector no longer matches the group's indexes.
    root.group.insert (root.group.size(), &inner.group);
    root.add (100.0f);
    TestBlock block (1, kSamples);
    block.fillInput (0, 0.5f);

    ASSERT_TRUE (root.group.process (block.buffers));
    // The inner group is handed 0.5 + 1 = 1.5, adds 10 to make 11.5, and the last child brings it
    // to 111.5.
    EXPECT_EQ (block.output (0), filled (111.5f));
    EXPECT_EQ (innerChild.seenDry, filled (1.5f)) << "the inner group's own input is its children's dry";
}

TEST (Groups, InactiveGroupReturnsFalseAndLeavesEverythingAlone)
{
    for (bool serial : { true, false })
    {
        SCOPED_TRACE (serial ? "serial" : "parallel");
        SerialAudioProcessorGroup serialGroup;
        ParallelAudioProcessorGroup parallelGroup;
        // The cast gives both arms of the conditional the base type; without it the two sibling
        // classes have no common type to refer to.
        AudioProcessorGroup& group = serial ? static_cast<AudioProcessorGroup&> (serialGroup) : parallelGroup;
        OffsetNode child (1.0f);
        group.insert (0, &child);
        TestBlock block (1, kSamples);
        block.fillOutput (0, 7.0f);

        EXPECT_FALSE (group.process (block.buffers));
        EXPECT_EQ (child.calls, 0);
        EXPECT_EQ (block.output (0), filled (7.0f));
    }
}

TEST (Groups, PrepareConfiguresChildrenLastFirstAndInsertConfiguresOnlyWhenPrepared)
{
    SerialAudioProcessorGroup group;
    OffsetNode early (0.0f), late (0.0f);
    std::string order;
    early.onPrepare = [&] { order += "early "; };
    late.onPrepare = [&] { order += "late "; };

    group.insert (0, &early);
    EXPECT_EQ (early.prepares, 0) << "an unprepared group configures nothing";
    EXPECT_EQ (early.getSpec().channels, 0);

    const ProcessSpec spec { 48000, 128, 2 };
    group.configure (spec);
    EXPECT_EQ (early.getSpec().sampleRate, 48000);

    // The group keeps the spec of its last configure call and passes it to a child inserted later,
    // exactly once.
    group.insert (1, &late);
    EXPECT_EQ (late.prepares, 1);
    EXPECT_EQ (late.getSpec().sampleRate, 48000);
    EXPECT_EQ (late.getSpec().channels, 2);

    // The earlier insertion and configure call have already written to the string, so it is
    // emptied to record the second configure call alone.
    order.clear();
    group.configure ({ 44100, 0, 1 });
    EXPECT_EQ (order, "late early ");

    OffsetNode replacement (0.0f);
    // A child placed with set is configured too, and with the latest spec: 44100, not the 48000 of
    // the first call.
    group.set (0, &replacement);
    EXPECT_EQ (replacement.getSpec().sampleRate, 44100);
    EXPECT_EQ (group.at (0), &replacement);
}

TEST (Groups, PreparedBufferSizeAndChangingBlockLengths)
{
    // The work buffers follow the block length both ways; results stay exact.
    GroupFixture<SerialAudioProcessorGroup> f;
    f.add (1.0f);
    f.add (2.0f);
    f.group.configure ({ 48000, 64, 2 });
    // The group was prepared for 64 samples; 200 goes beyond that, 1 falls far below, and the
    // second 64 follows the shortest block. Two children are used so that the scratch buffers take
    // part, and 0.5 + 1 + 2 = 3.5 must come out at every length.
    for (int length : { 64, 16, 200, 1, 64 })
    {
        SCOPED_TRACE (length);
        TestBlock block (2, length);
        block.fillInput (0, 0.5f);
        ASSERT_TRUE (f.group.process (block.buffers));
        EXPECT_EQ (block.output (0), std::vector<float> (size_t (length), 3.5f));
        EXPECT_EQ (f.children[1]->seenDry.size(), size_t (length));
    }
}

// All children read the group's input and are handed the same output buffers, so the group has to
// gather one child's result before the next child writes there. Channel 0 gives 1.5 + 10.5 = 12;
// the silent child's 50 is left out.
TEST (ParallelGroup, SumsWhatChildrenProduceFromTheSameInput)
{
    GroupFixture<ParallelAudioProcessorGroup> f;
    OffsetNode& a = f.add (1.0f);
    OffsetNode& silent = f.add (50.0f, false);
    OffsetNode& b = f.add (10.0f);
    TestBlock block (2, kSamples);
    block.fillInput (0, 0.5f);

    ASSERT_TRUE (f.group.process (block.buffers));
    EXPECT_EQ (block.output (0), filled (1.5f + 10.5f));
    EXPECT_EQ (block.output (1), filled (1.0f + 10.0f));
    for (const OffsetNode* child : { &a, &silent, &b })
    {
        EXPECT_EQ (child->seenInputs, block.inputs.data());
        EXPECT_EQ (child->seenOutputs, block.outputs.data());
    }

    GroupFixture<ParallelAudioProcessorGroup> none;
    none.add (1.0f, false);
    block.fillOutput (0, 7.0f);
    EXPECT_FALSE (none.group.process (block.buffers));
    EXPECT_EQ (block.output (0), filled (7.0f));
}

TEST (ParallelGroup, ChildrenRunLastFirst)
{
    GroupFixture<ParallelAudioProcessorGroup> f;
    std::string order;
    struct Named : OffsetNode
    {
        Named (std::string& o, char n) : OffsetNode (0.0f), log (o), name (n) {}
        bool process (AudioBuffers& b) override
        {
            log += name;
            return OffsetNode::process (b);
        }
        // A reference, so that the three nodes append to one string in the order they run.
        std::string& log;
        char name;
    };
    Named first (order, 'a'), second (order, 'b'), third (order, 'c');
    for (Named* n : { &first, &second, &third })
        f.group.insert (f.group.size(), n);
    TestBlock block (1, kSamples);
    f.group.process (block.buffers);
    EXPECT_EQ (order, "cba");
}

namespace
{
// Logs a callback as its name and indexes, so that one list shows both order and positions. The
// node pointers are not logged; the test checks the contents through at instead.
struct RecordingObserver : IVectorObserver<AudioProcessor*>
{
    std::vector<std::string> events;
    void vectorDestroyed() override { events.push_back ("destroyed"); }
    void willInsert (int i, AudioProcessor*) override { events.push_back ("willInsert " + std::to_string (i)); }
    void didSet (int i, AudioProcessor*) override { events.push_back ("set " + std::to_string (i)); }
    void didInsert (int i, AudioProcessor*) override { events.push_back ("insert " + std::to_string (i)); }
    void didRemove (int i, AudioProcessor*) override { events.push_back ("remove " + std::to_string (i)); }
    void didSwap (int i, int j) override { events.push_back ("swap " + std::to_string (i) + " " + std::to_string (j)); }
};
} // namespace

TEST (ObservableVector, TellsObserversOfEveryChangeButAnEqualSwap)
{
    // Declared outside the inner scope because the group calls vectorDestroyed on it when it is
    // destroyed.
    RecordingObserver observer;
    OffsetNode a (0.0f), b (0.0f), c (0.0f);
    {
        SerialAudioProcessorGroup group;
        group.addObserver (&observer);
        group.insert (0, &a);
        group.insert (0, &b); // b a
        group.insert (2, &c); // b a c
        group.swap (1, 1);
        group.swap (0, 2); // c a b
        // The same node may stand in a group twice. The removal that follows goes by index, so it
        // takes out c and leaves both entries of b.
        group.set (1, &b); // c b b
        group.remove (0); // b b
        EXPECT_EQ (group.size(), 2);
        EXPECT_EQ (group.at (0), &b);
        EXPECT_EQ (group.at (1), &b);
    }
    // An insertion is reported twice, before and after it happens, while set, swap and remove are
    // reported once. The last entry comes from the group's destructor at the end of the scope.
    const std::vector<std::string> expected { "willInsert 0", "insert 0", "willInsert 0", "insert 0", "willInsert 2", "insert 2",
                                              "swap 0 2", "set 1", "remove 0", "destroyed" };
    EXPECT_EQ (observer.events, expected);
    EXPECT_EQ (a.calls + b.calls + c.calls, 0) << "removed nodes are left alone";
}

TEST (AudioProcessor, ActivationListenersRunByOwnerThenInOrderOnEveryChange)
{
    OffsetNode node (0.0f);
    std::string calls;
    // Owners are told apart by address. Two elements of one array have a known order, so the
    // expected sequence is fixed: low runs first although high registered before it.
    int owners[2] = {};
    const void* low = &owners[0];
    const void* high = &owners[1];
    node.addActivationListener (high, [&] { calls += "h1 "; });
    node.addActivationListener (low, [&] { calls += "l1 "; });
    node.addActivationListener (high, [&] { calls += "h2 "; });

    node.activate();
    EXPECT_TRUE (node.isActive());
    node.activate();
    EXPECT_EQ (calls, "l1 h1 h2 l1 h1 h2 ") << "an already active node notifies again";

    calls.clear();
    // Drops both listeners of this owner in one call; the other owner's listener stays and hears
    // the deactivation as well.
    node.removeActivationListeners (high);
    node.deactivate();
    EXPECT_FALSE (node.isActive());
    EXPECT_EQ (calls, "l1 ");
}

namespace
{
struct ExclusiveFixture
{
    // The children outlive the group, as they do in the chain.
    OffsetNode a { 1.0f }, b { 10.0f }, c { 100.0f };
    OffsetNode spare { 0.0f }; // inserted by some tests
    // Declared last and therefore destroyed first, while the children it points to are still
    // alive.
    ExclusiveAudioProcessorGroup group;

    // The group itself stays inactive: choosing a current child works without it, and only the
    // processing test activates the group.
    ExclusiveFixture()
    {
        for (OffsetNode* n : { &a, &b, &c })
            group.insert (group.size(), n);
    }
};
} // namespace

// Selection works from both sides: a child's own activate makes it current and switches off the
// one before, and setCurrent activates its argument. Passing null switches the current child off
// and leaves none active.
TEST (ExclusiveGroup, ActivatingAChildMakesItTheOnlyActiveOne)
{
    ExclusiveFixture f;
    EXPECT_EQ (f.group.getCurrent(), nullptr);
    f.a.activate();
    EXPECT_EQ (f.group.getCurrent(), &f.a);
    f.c.activate();
    EXPECT_EQ (f.group.getCurrent(), &f.c);
    EXPECT_FALSE (f.a.isActive());
    EXPECT_FALSE (f.b.isActive());
    EXPECT_TRUE (f.c.isActive());

    f.group.setCurrent (&f.b);
    EXPECT_TRUE (f.b.isActive());
    EXPECT_FALSE (f.c.isActive());
    f.group.setCurrent (nullptr);
    EXPECT_FALSE (f.b.isActive());
}

TEST (ExclusiveGroup, ActiveChildInsertedBecomesCurrent)
{
    ExclusiveFixture f;
    f.a.activate();
    // Activated before the group knows it, so no notification can reach the group and insert has
    // to look at the child's state itself.
    f.spare.activate();
    f.group.insert (0, &f.spare);
    EXPECT_EQ (f.group.getCurrent(), &f.spare);
    EXPECT_FALSE (f.a.isActive());
}

TEST (ExclusiveGroup, KeepOneActivatesAnotherWhenTheCurrentSwitchesOff)
{
    ExclusiveFixture f;
    f.a.activate();
    f.a.deactivate();
    // Switching the current child off does not clear getCurrent, so the pointer may name an
    // inactive child; isActive tells whether it is on.
    EXPECT_EQ (f.group.getCurrent(), &f.a) << "without keep-one none is active";
    EXPECT_FALSE (f.b.isActive() || f.c.isActive());

    f.group.setKeepOne (true);
    f.a.activate();
    f.a.deactivate();
    EXPECT_EQ (f.group.getCurrent(), &f.c) << "searched from the last child";
    EXPECT_TRUE (f.c.isActive());
    EXPECT_FALSE (f.a.isActive());
}

TEST (ExclusiveGroup, ChildThatLeavesIsNoLongerCurrentOrListenedTo)
{
    ExclusiveFixture f;
    f.group.setKeepOne (true);
    auto removed = std::make_unique<OffsetNode> (0.0f);
    f.group.insert (3, removed.get());
    removed->activate();
    ASSERT_EQ (f.group.getCurrent(), removed.get());

    // Removing the current child clears the selection but picks no successor, even with keep-one
    // set: the other three are still inactive afterwards.
    f.group.remove (3);
    EXPECT_EQ (f.group.getCurrent(), nullptr);
    removed->deactivate(); // no longer the group's business
    EXPECT_FALSE (f.a.isActive() || f.b.isActive() || f.c.isActive());
    removed.reset();

    // Deleting the removed child must not leave a dangling "previous current" behind.
    f.b.activate();
    f.b.deactivate();
    EXPECT_TRUE (f.c.isActive());

    // Replacing the current child clears the selection like a removal, since the spare is inactive
    // at this point. Its later activation is noticed, which shows that set also starts listening
    // to the new child.
    f.group.set (2, &f.spare); // c was current
    EXPECT_EQ (f.group.getCurrent(), nullptr);
    EXPECT_EQ (f.group.at (2), &f.spare);
    f.spare.activate();
    EXPECT_EQ (f.group.getCurrent(), &f.spare);
}

// The group's destructor has to take its listener off the child. One left behind would be called
// by the activation below and run on a destroyed group.
TEST (ExclusiveGroup, ChildrenOutliveTheGroup)
{
    OffsetNode child (0.0f);
    {
        ExclusiveAudioProcessorGroup group;
        group.insert (0, &child);
    }
    child.activate(); // must not reach the destroyed group
    EXPECT_TRUE (child.isActive());
}

TEST (ExclusiveGroup, ProcessesLikeAParallelGroup)
{
    ExclusiveFixture f;
    f.group.activate();
    f.b.activate();
    TestBlock block (1, kSamples);
    block.fillInput (0, 0.5f);
    ASSERT_TRUE (f.group.process (block.buffers));
    // The group does not filter by activity, so the sum is 112.5 although only b is active. An
    // inactive child stays out of the mix only if its own process returns false, as an inactive
    // group's does.
    EXPECT_EQ (block.output (0), filled (1.5f + 10.5f + 100.5f)) << "every child runs, active or not";
}
