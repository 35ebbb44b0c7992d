/*
 * Drives a SigPathModel with JSON paths and edits, and compares its blocks with the calls recorded
 * by the engine path bound to it. pathOf() builds the JSON, deserializeJson() turns it into
 * blocks, and the recording engine notes inserts, removes and swaps as text with their positions.
 * The fixture binds one model to one engine; tests that need another lifetime or an unbound model
 * make their own pair. Tests often clear the recorded calls after the first reading, so that the
 * expected list holds just the step under test.
 */
#include "EngineModelSupport.h"
#include "ModelTestSupport.h"

#include "BlockModel.h"
#include "SigPathModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace modeltest;

namespace
{
// Nine different blocks; the engine names "zunt.eq1" "zunt.eq".
const std::vector<std::string> kTypes { "zunt.preamp",  "zunt.tonestack", "zunt.poweramp",  "zunt.transformer", "zunt.cab",
                                        "zunt.eq1",     "zunt.glassypreamp", "zunt.IRLoader", "zunt.roomControl" };
// Runs parallel to kTypes and must be kept so, since the tests take prefixes of equal length from
// both lists. Only index 5 differs, so a prefix of five looks alike in both, while one of seven
// shows the renaming.
const std::vector<std::string> kEngineTypes { "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.transformer", "zunt.cab",
                                              "zunt.eq",     "zunt.glassypreamp", "zunt.IRLoader", "zunt.roomControl" };

// Copies the first n entries; n must not exceed the size of the list, because the end iterator is
// computed without a check.
std::vector<std::string> first (const std::vector<std::string>& list, size_t n)
{
    return std::vector<std::string> (list.begin(), list.begin() + long (n));
}

// Builds the smallest JSON that a path is read from: blocks.items with one active block per type
// and no parameters. The default selected of -1 equals no index, so no block is marked.
Json::Value pathOf (const std::vector<std::string>& types, int selected = -1)
{
    Json::Value items (Json::arrayValue);
    for (size_t i = 0; i < types.size(); ++i)
    {
        Json::Value block;
        block["id"] = types[i];
        block["name"] = "block " + std::to_string (i);
        block["isActive"] = true;
        // The flag is written as text, not as a JSON bool. With selected = 3 the fourth block gets
        // "true" and the others "false".
        block["selected"] = int (i) == selected ? "true" : "false";
        block["params"] = Json::Value (Json::arrayValue);
        items.append (block);
    }
    Json::Value json;
    json["blocks"]["items"] = items;
    return json;
}

struct SigPath : ::testing::Test
{
    SigPath()
    {
        // The reset has to come before the binding, because reset() also unbinds the engine path.
        path.reset();
        path.setSigPath (&engine);
    }

    /** The engine's blocks are the models' cores, position for position. */
    void expectMirrored()
    {
        // A fatal check, since the loop below uses the model's count to index the engine's blocks.
        // It leaves only this helper, and the calling test goes on.
        ASSERT_EQ (engine.size(), path.blockCount());
        for (int i = 0; i < path.blockCount(); ++i)
            EXPECT_EQ (engine.blocks[size_t (i)], path.blockAt (i)->getCore()) << "position " << i;
    }

    // Takes the ids from the models, which keep the names given in the JSON, whereas
    // engine.fxIds() gives the engine's names.
    std::vector<std::string> modelTypes()
    {
        std::vector<std::string> ids;
        for (int i = 0; i < path.blockCount(); ++i)
            ids.push_back (path.blockAt (i)->getString ("id"));
        return ids;
    }

    // Declared before the path, so it is destroyed after it: a bound path takes its blocks out of
    // the engine when it is destroyed and needs the engine alive then.
    RecordingSigPath engine;
    SigPathModel path;
};
} // namespace

// Short paths gain an inactive tone-matching block at their end, unless they hold one already.
TEST_F (SigPath, ReadingBuildsTheBlocksAndTheEngineFollows)
{
    struct Case
    {
        const char* label;
        Json::Value json;
        std::vector<std::string> engineTypes;
        bool added;
    };
    // Gives preamp, toneMatching, tonestack, poweramp, transformer: five blocks with the tone
    // matching at index 1, so a check of the last block alone would not find it.
    std::vector<std::string> fiveWithToneMatching = first (kTypes, 4);
    fiveWithToneMatching.insert (fiveWithToneMatching.begin() + 1, "zunt.toneMatching");
    std::vector<std::string> fiveWithToneMatchingInEngine = first (kEngineTypes, 4);
    fiveWithToneMatchingInEngine.insert (fiveWithToneMatchingInEngine.begin() + 1, "zunt.toneMatching");

    // Seven and eight are the two sides of the limit: seven blocks gain one, eight gain none. Five
    // become six and not eight, so a single block is appended and the path is not filled up. A
    // missing item list counts as an empty path and ends up with the added block alone.
    const std::vector<Case> cases {
        { "five", pathOf (first (kTypes, 5)), [] { auto t = first (kEngineTypes, 5); t.push_back ("zunt.toneMatching"); return t; }(), true },
        { "seven", pathOf (first (kTypes, 7)), [] { auto t = first (kEngineTypes, 7); t.push_back ("zunt.toneMatching"); return t; }(), true },
        { "eight", pathOf (first (kTypes, 8)), first (kEngineTypes, 8), false },
        { "nine", pathOf (kTypes), kEngineTypes, false },
        { "no items", parse (R"({"blocks": {}})"), { "zunt.toneMatching" }, true },
        { "five holding tone matching", pathOf (fiveWithToneMatching), fiveWithToneMatchingInEngine, false },
    };
    for (const Case& row : cases)
    {
        SCOPED_TRACE (row.label);
        SigPathModel fresh;
        fresh.reset();
        RecordingSigPath freshEngine;
        fresh.setSigPath (&freshEngine);

        fresh.deserializeJson (row.json);
        std::vector<std::string> inserts;
        // Blocks arrive in order, each at the end of what is there already. For "five" the list
        // runs from "insert zunt.preamp @0" to "insert zunt.toneMatching @5", and comparing it
        // whole also rules out removes and swaps.
        for (size_t i = 0; i < row.engineTypes.size(); ++i)
            inserts.push_back ("insert " + row.engineTypes[i] + " @" + std::to_string (i));
        EXPECT_EQ (freshEngine.calls, inserts);
        EXPECT_EQ (fresh.hasAddedToneMatching(), row.added);
        if (row.added)
        {
            BlockModel* added = fresh.blockAt (fresh.blockCount() - 1);
            EXPECT_EQ (added->getString ("id"), "zunt.toneMatching");
            EXPECT_FALSE (added->isActive());
            EXPECT_EQ (added->getString ("name"), "");
            EXPECT_EQ (added->getString ("selected"), "false");
        }
        // freshEngine was declared after fresh and is destroyed first, so the model has to let go
        // of it here.
        fresh.setSigPath (nullptr);
    }
}

TEST_F (SigPath, AddsRemovesAndExchangesReachTheEngine)
{
    // Eight blocks, so no tone matching is appended and the positions below are those of kTypes.
    path.deserializeJson (pathOf (first (kTypes, 8)));
    engine.calls.clear();
    QMCollection& blocks = *path.blocks();

    blocks.insert (makeVariant (static_cast<QMModel*> (BlockModel::create ("zunt.roomControl"))), 2);
    // The insertion at 2 has moved the cab from index 4 to 5, so the cab is what goes. The swap
    // then exchanges the preamp at 0 with the poweramp, now at 3.
    blocks.removeAt (5);
    path.exchangeBlocks (0, 3);
    EXPECT_EQ (engine.calls, (std::vector<std::string> { "insert zunt.roomControl @2", "remove zunt.cab @5", "swap 0 3" }));
    expectMirrored();
}

TEST_F (SigPath, BindingCopiesNothingAndUnboundEditsStayInTheModel)
{
    SigPathModel unbound;
    unbound.reset();
    unbound.deserializeJson (pathOf (first (kTypes, 8)));
    // Without a binding getSigPath() still returns an object that can be asked; it stays empty
    // although the model holds eight blocks.
    EXPECT_EQ (unbound.getSigPath()->size(), 0) << "NullSigPath";

    RecordingSigPath late;
    unbound.setSigPath (&late);
    EXPECT_TRUE (late.calls.empty());
    // The swap is carried out in the model and passed on by position, without a look at whether
    // the engine holds those positions.
    unbound.exchangeBlocks (0, 1);
    EXPECT_EQ (late.calls, (std::vector<std::string> { "swap 0 1 (out of range)" })) << "the engine holds none of them";
    unbound.setSigPath (nullptr);
}

// Nothing is left in the engine that a released block model would free.
TEST_F (SigPath, ResetAndDestructionTakeTheBlocksOutOfTheEngine)
{
    path.deserializeJson (pathOf (first (kTypes, 3)));
    ASSERT_EQ (engine.size(), 4);
    path.reset();
    EXPECT_EQ (engine.size(), 0);
    // Removing from the end keeps the remaining indices valid, so the last recorded call is the
    // one for position 0.
    EXPECT_EQ (engine.calls.back(), "remove zunt.preamp @0") << "last block first";
    EXPECT_EQ (path.blockCount(), 0);

    path.deserializeJson (pathOf (first (kTypes, 8)));
    EXPECT_EQ (engine.size(), 0) << "a reset path is unbound";

    // Lives outside the inner scope, so it can still be examined once the model's destructor has
    // run. The two blocks and the appended one make three.
    RecordingSigPath other;
    {
        SigPathModel shortLived;
        shortLived.reset();
        shortLived.setSigPath (&other);
        shortLived.deserializeJson (pathOf (first (kTypes, 2)));
        EXPECT_EQ (other.size(), 3);
    }
    EXPECT_EQ (other.size(), 0);
}

// {} has no "blocks": the path is rebuilt from its backup, every block removed and made anew.
TEST_F (SigPath, NoBlocksRestoresTheBackup)
{
    // Five covers a path with an appended block, nine one without. The restore therefore removes
    // and inserts six blocks in the first round and nine in the second.
    for (const size_t count : { size_t (5), size_t (9) })
    {
        SCOPED_TRACE (count);
        path.deserializeJson (pathOf (first (kTypes, count)));
        const std::vector<std::string> before = engine.fxIds();
        const std::string text = styled (path.serializeToJson());
        // Kept only to compare addresses; it must not be dereferenced after the next reading.
        BlockModel* oldFirst = path.blockAt (0);
        engine.calls.clear();

        EXPECT_NO_THROW (path.deserializeJson (parse ("{}")));
        EXPECT_EQ (engine.fxIds(), before);
        EXPECT_EQ (engine.count ("remove"), before.size());
        EXPECT_EQ (engine.count ("insert"), before.size());
        EXPECT_NE (path.blockAt (0), oldFirst) << "made anew";
        EXPECT_EQ (styled (path.serializeToJson()), text) << "a restored short path gains no second tone-matching block";
        expectMirrored();
    }
}

TEST_F (SigPath, AnUnknownBlockRestoresThePreviousPath)
{
    // Index 4 is the cab, whose id is expected as the selection after the restore.
    path.deserializeJson (pathOf (first (kTypes, 8), 4));
    const std::vector<std::string> before = modelTypes();
    const std::vector<std::string> beforeInEngine = engine.fxIds();
    engine.calls.clear();
    LogCapture::instance().clear();

    std::vector<std::string> broken = first (kTypes, 6);
    broken[2] = "no.such.block";
    EXPECT_NO_THROW (path.deserializeJson (pathOf (broken)));
    EXPECT_EQ (modelTypes(), before);
    EXPECT_EQ (engine.fxIds(), beforeInEngine);
    EXPECT_EQ (path.getString ("selBlock"), "zunt.cab") << "the restored selection";
    // The failed reading got as far as the two blocks before the unknown one.
    EXPECT_EQ (engine.count ("insert"), 2 + before.size());
    // Eight blocks of the old path and two of the broken one are removed, ten in all. The inserts
    // also come to ten: the two that were read and the eight put back.
    EXPECT_EQ (engine.count ("remove"), before.size() + 2);
    EXPECT_EQ (LogCapture::instance().count ("invalid block in json"), 1);
    expectMirrored();
}

// Errors of the JSON library are not the path's to hide.
TEST_F (SigPath, ConversionErrorsReachTheCaller)
{
    Json::Value json = pathOf (first (kTypes, 8));
    // The block type is known but the value is a text where a number is needed, so the JSON
    // library throws. Unlike an unknown block type, this is passed on to the caller.
    json["blocks"]["items"][1]["params"] = parse (R"([{"id": 0, "value": "loud"}])");
    EXPECT_THROW (path.deserializeJson (json), Json::LogicError);
}

TEST_F (SigPath, SelectionAndTheEndOfReading)
{
    struct Case
    {
        int selected;
        std::vector<std::string> events;
    };
    // Reading first clears the selection, which raises a change without a new value even if no
    // block is selected. A selected block raises a second change, and didDeserializeJson comes
    // last, when the selection is already in place.
    for (const Case& row : { Case { -1, { "named change:selBlock newValue=- oldValue=- sender=null", "named didDeserializeJson sender=null" } },
                             Case { 3,
                                    { "named change:selBlock newValue=- oldValue=- sender=null",
                                      "named change:selBlock newValue=zunt.transformer oldValue=- sender=null",
                                      "named didDeserializeJson sender=null" } } })
    {
        SCOPED_TRACE (row.selected);
        SigPathModel fresh;
        fresh.reset();
        EventRecorder events;
        fresh.on ("change:selBlock", &events, events.listener ("named"));
        fresh.on ("didDeserializeJson", &events, events.listener ("named"));
        fresh.deserializeJson (pathOf (first (kTypes, 8), row.selected));
        EXPECT_EQ (events.lines, row.events);
        if (row.selected >= 0)
        {
            EXPECT_EQ (fresh.get ("selBlock"), fresh.blockAt (row.selected)->get ("id")) << "the block's own value";
        }
    }
}

TEST_F (SigPath, Lookups)
{
    path.deserializeJson (pathOf ({ "zunt.cab", "zunt.glassypreamp", "zunt.crunchpoweramp", "zunt.preamp", "zunt.eq2" }));
    // The glassy preamp at 1 is found although a plain "zunt.preamp" stands at 3: the search
    // accepts variants, and the earlier block wins. findBlock() compares the whole id instead.
    EXPECT_EQ (path.findPreamp(), path.blockAt (1));
    EXPECT_EQ (path.findPoweramp(), path.blockAt (2));
    EXPECT_EQ (path.findBlock ("zunt.preamp"), path.blockAt (3));
    EXPECT_EQ (path.findBlock ("zunt.eq2"), path.blockAt (4));
    EXPECT_EQ (path.findBlock ("zunt.eq"), nullptr) << "the whole type id";
    EXPECT_EQ (path.findBlock ("preamp"), nullptr);
    EXPECT_EQ (path.blockAt (-1), nullptr);
    EXPECT_EQ (path.blockAt (path.blockCount()), nullptr);
}

TEST_F (SigPath, DroppingTheAddedToneMatchingBlock)
{
    path.deserializeJson (pathOf (first (kTypes, 8)));
    path.dropAddedToneMatching();
    EXPECT_EQ (path.blockCount(), 8) << "nothing was added";

    path.deserializeJson (pathOf (first (kTypes, 5)));
    engine.calls.clear();
    path.dropAddedToneMatching();
    // The second call must leave the path alone, though its new last block is an ordinary one.
    path.dropAddedToneMatching();
    EXPECT_EQ (engine.calls, (std::vector<std::string> { "remove zunt.toneMatching @5" })) << "once only";
    EXPECT_EQ (modelTypes(), first (kTypes, 5));

    path.deserializeJson (pathOf (first (kTypes, 5)));
    // Puts the added block at 0 and the preamp at 5. Dropping looks only at the end of the path,
    // so it must not take the preamp in its place.
    path.exchangeBlocks (0, 5);
    path.dropAddedToneMatching();
    EXPECT_EQ (path.blockCount(), 6) << "moved away from the end: the last block is another one";
}

// An amp saved, read and saved again gives the same text: the appended tone-matching block is saved
// with the amp and is not appended a second time.
TEST_F (SigPath, SaveReadSaveIsByteStable)
{
    // Five blocks, so the path saves six, the appended one included. On reloading that block
    // counts as part of the amp, which is why hasAddedToneMatching() is false there.
    Json::Value json = pathOf ({ "zunt.preamp", "zunt.tonestack", "zunt.poweramp", "zunt.cab", "zunt.IRLoader" }, 2);
    json["blocks"]["items"][0]["params"] = parse (R"([{"id": 0, "value": 0.8}, {"id": 3, "value": 0.1}])");
    path.deserializeJson (json);
    const std::string saved = styled (path.serializeToJson());

    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE (round);
        SigPathModel reloaded;
        reloaded.reset();
        reloaded.deserializeJson (parse (saved));
        EXPECT_EQ (reloaded.blockCount(), 6);
        EXPECT_FALSE (reloaded.hasAddedToneMatching());
        EXPECT_EQ (styled (reloaded.serializeToJson()), saved);
        path.deserializeJson (reloaded.serializeToJson());
    }
}
