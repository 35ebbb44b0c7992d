/*
 * Tests the collection of models: list changes and the events they raise, index checks, ownership,
 * and reading and writing JSON. Items are shared pointers, so the tests follow object life through
 * CountedModel::alive, compared with a count taken at the start. Reading makes its items through a
 * factory that has to be set before each reading and is not used after it. A recorder turns events
 * into lines of text to compare.
 */
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace modeltest;

namespace
{
// Each call makes a new model, so two results with the same name are different items to the
// collection.
QMVariantPtr named (const char* name)
{
    auto item = makeModelVariant<CountedModel>();
    asModel (item)->set ("name", makeVariant (name), nullptr);
    return item;
}

std::vector<std::string> namesOf (QMCollection& collection)
{
    std::vector<std::string> names;
    for (int i = 0; i < collection.size(); ++i)
        names.push_back (collection.modelAt (i)->getString ("name"));
    return names;
}

/** A collection of a, b, c whose events are recorded. */
struct ThreeItems : ::testing::Test
{
    // The members a, b and c are already built when this body runs, although they are declared
    // last. Listening starts after resetItems(), so filling the list leaves no event line behind.
    ThreeItems()
    {
        collection.reset();
        collection.resetItems ({ a, b, c });
        recorder.listenTo (collection, { "add", "remove", "reset", "exchange" });
    }

    QMCollection collection;
    EventRecorder recorder;
    QMVariantPtr a = named ("a"), b = named ("b"), c = named ("c");
};
} // namespace

// The steps share one collection and each starts from the list the one before it left, so a step
// can't be moved or removed without changing the names expected after it.
TEST_F (ThreeItems, EventsFollowEveryChangeOfTheList)
{
    struct Case
    {
        const char* label;
        std::function<void()> action;
        std::vector<std::string> names;
        std::vector<std::string> events;
    };

    auto d = named ("d");
    // An item already held is neither added again nor moved: insert (d, 2) leaves d at 0. An
    // exchange (1, 1) raises its event though the order stays the same. The valid range for an
    // insert is 0 to size, one wider than for a removal, so with two items insert (c, 2) appends
    // while removeAt (2) does nothing.
    const Case cases[] = {
        { "insert at 0", [&] { collection.insert (d, 0); }, { "d", "a", "b", "c" },
          { "named add index=0 item=CountedModel sender=null" } },
        { "add an item already held", [&] { collection.add (b); }, { "d", "a", "b", "c" }, {} },
        { "insert an item already held", [&] { collection.insert (d, 2); }, { "d", "a", "b", "c" }, {} },
        { "remove an item", [&] { collection.remove (d); }, { "a", "b", "c" },
          { "named remove index=0 item=CountedModel sender=null" } },
        { "remove an item not held", [&] { collection.remove (d); }, { "a", "b", "c" }, {} },
        { "add at the end", [&] { collection.add (d); }, { "a", "b", "c", "d" },
          { "named add index=3 item=CountedModel sender=null" } },
        { "remove at an index", [&] { collection.removeAt (1); }, { "a", "c", "d" },
          { "named remove index=1 item=CountedModel sender=null" } },
        { "exchange", [&] { collection.exchange (0, 2); }, { "d", "c", "a" },
          { "named exchange index1=0 index2=2 sender=null" } },
        { "exchange an index with itself", [&] { collection.exchange (1, 1); }, { "d", "c", "a" },
          { "named exchange index1=1 index2=1 sender=null" } },
        { "reset the items", [&] { collection.resetItems ({ b, a }); }, { "b", "a" },
          { "named reset sender=null" } },
        // indexes outside the list change nothing and raise nothing
        { "insert past the end", [&] { collection.insert (c, 3); }, { "b", "a" }, {} },
        { "insert before the start", [&] { collection.insert (c, -1); }, { "b", "a" }, {} },
        { "remove at size", [&] { collection.removeAt (2); }, { "b", "a" }, {} },
        { "remove at -1", [&] { collection.removeAt (-1); }, { "b", "a" }, {} },
        { "exchange out of range", [&] { collection.exchange (0, 2); }, { "b", "a" }, {} },
        { "insert at size is an append", [&] { collection.insert (c, 2); }, { "b", "a", "c" },
          { "named add index=2 item=CountedModel sender=null" } },
    };

    for (const auto& step : cases)
    {
        SCOPED_TRACE (step.label);
        recorder.lines.clear();
        step.action();
        EXPECT_EQ (namesOf (collection), step.names);
        EXPECT_EQ (recorder.lines, step.events) << "collection events never reach any-change listeners";
    }
}

TEST_F (ThreeItems, IndexesAreChecked)
{
    EXPECT_EQ (collection.at (3), nullptr);
    EXPECT_EQ (collection.at (-1), nullptr);
    EXPECT_EQ (collection.modelAt (3), nullptr);
    EXPECT_EQ (collection.at (1), b);
    EXPECT_EQ (collection.indexOf (c), 2);
    EXPECT_EQ (collection.indexOf (named ("c")), -1) << "identity, not equal contents";
}

TEST_F (ThreeItems, RemovedModelLivesThroughTheListenersThenGoes)
{
    const int before = CountedModel::alive;
    b.reset(); // the collection holds the last pointer

    std::string seenName;
    // The item is still alive during delivery, so the listener can read it. The name is copied out
    // because the model is gone once removeAt() returns.
    collection.on ("remove", nullptr, [&] (std::string, void*, const QMModel::AttributeMap& args, void*)
    {
        seenName = asModel (QMModel::getEventArg (args, "item"))->getString ("name");
    });

    collection.removeAt (1);
    EXPECT_EQ (seenName, "b");
    EXPECT_EQ (CountedModel::alive, before - 1);
}

TEST (QMCollection, ReadsItemsThroughItsFactory)
{
    QMCollection collection;
    collection.reset();
    EventRecorder recorder;
    recorder.listenTo (collection, { "add" });
    // The factory makes no item for the element with "skip", and that leaves no gap: q gets index
    // 1, not 2.
    const auto json = jsonOf (R"({"items": [{"name": "p", "x": 5}, {"skip": true}, {"name": "q"}]})");

    {
        CountedFactory factory;
        collection.setFactory (&factory);
        collection.deserializeJson (json);
    } // the factory is gone; the collection must not keep using it

    EXPECT_EQ (namesOf (collection), (std::vector<std::string> { "p", "q" }));
    EXPECT_EQ (collection.modelAt (0)->getInt ("x"), 5) << "each item reads its element";
    EXPECT_EQ (recorder.lines, (std::vector<std::string> {
                                   "named add index=0 item=CountedModel sender=null",
                                   "named add index=1 item=CountedModel sender=null" }));

    collection.deserializeJson (json);
    EXPECT_EQ (collection.size(), 2) << "without a factory set again nothing is added";

    CountedFactory factory;
    collection.setFactory (&factory);
    collection.deserializeJson (json);
    EXPECT_EQ (namesOf (collection), (std::vector<std::string> { "p", "q", "p", "q" })) << "reading appends";

    // An empty list, a missing or non-array "items", null and a bare array add nothing and raise
    // no error. The factory is set each time, so it can't be a missing factory that keeps the size
    // at 4.
    for (const char* nothing : { R"({"items": []})", R"({})", R"({"items": 3})", R"(null)", R"([1])" })
    {
        collection.setFactory (&factory);
        collection.deserializeJson (jsonOf (nothing));
        EXPECT_EQ (collection.size(), 4) << nothing;
    }

    QMCollection::ItemFactory baseFactory;
    collection.setFactory (&baseFactory);
    collection.deserializeJson (json);
    EXPECT_EQ (collection.size(), 4) << "the base factory makes nothing";
}

TEST (QMCollection, FactoryErrorKeepsItemsSoFar)
{
    struct Failing : CountedFactory
    {
        QMModel* create (const Json::Value& element) override
        {
            if (element.isMember ("bad"))
                throw std::runtime_error ("invalid block in json");
            return CountedFactory::create (element);
        }
    };

    const int before = CountedModel::alive;
    {
        QMCollection collection;
        collection.reset();
        Failing factory;
        collection.setFactory (&factory);
        // Items are added one by one as they are read, so the error at the second leaves a in
        // place and c is never reached.
        EXPECT_THROW (collection.deserializeJson (jsonOf (R"({"items": [{"name": "a"}, {"bad": 1}, {"name": "c"}]})")),
                      std::runtime_error);
        EXPECT_EQ (namesOf (collection), (std::vector<std::string> { "a" }));

        // An item whose own reading fails is not leaked.
        collection.setFactory (&factory);
        // create() succeeds here; the error comes when the new item reads "text" into x, a number.
        // The item is not added, and the count after the block shows that it was freed.
        EXPECT_THROW (collection.deserializeJson (jsonOf (R"({"items": [{"name": "b", "x": "text"}]})")), Json::LogicError);
        EXPECT_EQ (collection.size(), 1);
    }
    EXPECT_EQ (CountedModel::alive, before);
}

TEST (QMCollection, WritesItemsByKind)
{
    QMCollection collection;
    collection.reset();
    EXPECT_EQ (collection.serializeToJson(), jsonOf (R"({"items": []})"));
    EXPECT_EQ (collection.toString(), "QMCollection");

    collection.add (named ("m"));
    collection.add (makeVariant (1.5f));
    // An empty item counts in size() but not in the JSON: 7 items are held and 6 written.
    collection.add (nullptr);
    collection.add (makeVariant ("t"));
    collection.add (makeVariant (true));
    collection.add (makeVariant (int32_t (-2)));
    // Above 2147483647, the largest int32_t, so it shows that the unsigned kind is written without
    // turning negative.
    collection.add (makeVariant (uint32_t (3000000000u)));
    EXPECT_EQ (collection.size(), 7);
    EXPECT_EQ (collection.serializeToJson(),
               jsonOf (R"({"items": [{"name": "m", "x": 1}, 1.5, "t", true, -2, 3000000000]})"))
        << "an empty item is skipped";
}

TEST (QMCollection, ResetKeepsItemsDestructionFreesThem)
{
    const int before = CountedModel::alive;
    {
        QMCollection collection;
        collection.reset();
        collection.add (named ("kept"));
        // Resetting a collection leaves its items, whereas a reset of a plain model replaces what
        // it holds. Here the end of the collection's scope frees them.
        collection.reset();
        EXPECT_EQ (collection.size(), 1);
        EXPECT_EQ (CountedModel::alive, before + 1);
    }
    EXPECT_EQ (CountedModel::alive, before);
}
