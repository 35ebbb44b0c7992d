/*
 * Runs PresetList, the ordered lists of amp ids per category that are kept in one index file,
 * against real files in the folders of StoreFolders. A test puts a factory list, amp folders or an
 * index file in place, drives one or two PresetList objects, and compares their answers with what
 * then stands on disk. The fixture supplies a factory list in which Lead is known but empty.
 * Several lists may share the file, so the tests also hold the rule that a change keeps what
 * another instance wrote.
 */
#include "PresetStoreSupport.h"

#include <thread>

using namespace presettest;

namespace
{
struct CategoryIndex : ::testing::Test, StoreFolders
{
    // The log is one shared instance, so it is cleared after the setup has written its files; the
    // counts asserted later then cover what the test itself caused.
    void SetUp() override
    {
        writeCategories ({ { "Clean", { "C1", "C2" } }, { "Crunch", { "K1" } }, { "Lead", {} } });
        modeltest::LogCapture::instance().clear();
    }

    /** An index file of these categories. */
    void writeIndex (const CategoryList& categories) const { writeJson (indexFile(), categoryFile (categories)); }
};

int logged (const std::string& text)
{
    return modeltest::LogCapture::instance().count (text);
}
} // namespace

TEST_F (CategoryIndex, TheFirstRunBuildsTheIndexFromTheFactoryListAndTheCustomAmps)
{
    writeAmp ("C1", "Clean");
    writeAmp ("K1", "Crunch");
    // These amps are in no factory list, so the category in their own meta decides where they are
    // filed.
    writeAmp ("D1", "Lead", Marker::download);
    writeAmp ("D2", "Nowhere", Marker::download);
    writeAmp ("U1", "Crunch", Marker::user);
    writeAmp ("U2", "", Marker::user);

    PresetList list;
    list.init();

    EXPECT_EQ (logged ("Not able to read preset list!!"), 1);
    // C2 has no folder; an unknown category and no category both file the amp under "custom";
    // categories in byte order, so "Clean" before "custom".
    const CategoryList expected { { "Clean", { "C1" } }, { "Crunch", { "K1", "U1" } }, { "Lead", { "D1" } }, { "custom", { "D2", "U2" } } };
    std::vector<std::vector<int>> orders;
    // The display_order numbers come back through the pointer and restart at 0 in each category:
    // K1 and U1 get 0 and 1 in Crunch, and D2 and U2 get 0 and 1 again in custom.
    EXPECT_EQ (readIndexFile (indexFile(), &orders), expected);
    EXPECT_EQ (orders, (std::vector<std::vector<int>> { { 0 }, { 0, 1 }, { 0 }, { 0, 1 } }));
    EXPECT_EQ (idsOf (list.toJson()), (std::vector<std::string> { "C1", "K1", "U1", "D1", "D2", "U2" }));
    // The list has just written this file itself, so it must not take its own write for a foreign
    // change.
    EXPECT_TRUE (list.isFileUnchanged());
}

TEST_F (CategoryIndex, AnIndexThatDoesNotParseIsMovedAsideAndRebuilt)
{
    writeAmp ("C1", "Clean");
    // Three kinds of damage: no text, JSON that is cut off, and valid JSON whose top level is an
    // object where the index needs an array.
    for (const std::string damaged : { "", "{\"not\": ", "{\"an\": \"object\"}" })
    {
        SCOPED_TRACE ("index file: " + damaged);
        writeText (indexFile(), damaged);
        // Drops the copy left by the previous round, so that the check below can be met only by
        // this round's load.
        fs::remove (user() / "cate.idx.damaged");
        PresetList list;
        EXPECT_FALSE (list.load());
        EXPECT_FALSE (fs::exists (indexFile()));
        EXPECT_EQ (readBytes (user() / "cate.idx.damaged"), damaged);

        // load only moves the damaged file away, while init goes on to rebuild it. The copy from
        // the load above still exists here, so init also has to cope with a name that is already
        // taken.
        writeText (indexFile(), damaged);
        list.init();
        EXPECT_EQ (list.toJson(), parse (R"(["C1"])"));
        EXPECT_EQ (readBytes (user() / "cate.idx.damaged"), damaged);
    }
}

TEST_F (CategoryIndex, WithoutAFactoryListTheIndexAndItsFileStayAsTheyWere)
{
    // With a broken index and no factory list there is nothing to build from. init logs that once,
    // leaves the list empty and writes no new index.
    fs::remove (data.config() / "category.json");
    writeText (indexFile(), "[oops");
    PresetList list;
    list.init();
    EXPECT_EQ (logged ("Not able to init preset list!!"), 1);
    EXPECT_EQ (list.toJson(), Json::Value (Json::arrayValue));
    EXPECT_FALSE (fs::exists (indexFile()));
    // Merging needs the factory list as well. It must not leave an empty index behind, because
    // that would look like a valid one to the next load.
    list.mergeFactory();
    EXPECT_EQ (logged ("Not able to parse preset list!!"), 1);
    EXPECT_FALSE (fs::exists (indexFile()));
}

TEST_F (CategoryIndex, ShuffledDisplayOrdersLoadInArrayOrderAndAreRenumberedOnSave)
{
    // The position in the array decides, not display_order. The second Clean element has the
    // numbers 0, 2, 1, 5, which would sort to X, B, A, C, but it must load as X, A, B, C. Saving
    // then replaces the numbers with 0 to 3.
    writeText (indexFile(), R"([{"category": "Clean", "amps": [{"id": "B", "display_order": 7}, {"id": "A", "display_order": 0},
                                                                 {"id": "C", "display_order": 3}]},
                                {"category": "Clean", "amps": [{"id": "X", "display_order": 0}, {"id": "A", "display_order": 2},
                                                                 {"id": "B", "display_order": 1}, {"id": "C", "display_order": 5}]}])");
    PresetList list;
    ASSERT_TRUE (list.load());
    EXPECT_EQ (list.idsOf ("Clean"), (std::vector<std::string> { "X", "A", "B", "C" })) << "the later element of a category wins";
    ASSERT_TRUE (list.save());
    std::vector<std::vector<int>> orders;
    EXPECT_EQ (readIndexFile (indexFile(), &orders), (CategoryList { { "Clean", { "X", "A", "B", "C" } } }));
    EXPECT_EQ (orders, (std::vector<std::vector<int>> { { 0, 1, 2, 3 } }));
}

TEST_F (CategoryIndex, CategoriesGoInByteOrderAndUnlistedAmpsBelongToCustom)
{
    // Written in an order that is not the sorted one, so that a list which merely kept the file's
    // order would fail. Capitals come before small letters in byte order, which puts custom last.
    writeIndex ({ { "custom", { "u1" } }, { "Lead", { "l1" } }, { "Clean", { "c1", "c2" } } });
    PresetList list;
    ASSERT_TRUE (list.load());
    EXPECT_EQ (idsOf (list.toJson()), (std::vector<std::string> { "c1", "c2", "l1", "u1" }));
    EXPECT_EQ (list.getCategoryOf ("l1"), "Lead");
    // An id that is listed nowhere gets the same answer as one filed under custom, so this call
    // cannot tell whether an id is in the index.
    EXPECT_EQ (list.getCategoryOf ("nobody"), "custom");
}

TEST_F (CategoryIndex, ReorderMovesOneIdOrAnswersFalseAndLeavesTheFileAlone)
{
    struct Case
    {
        std::string category;
        int32_t from, to;
        std::vector<std::string> expected; // empty: refused
    };
    // Both positions count from 0, and "to" is where the id ends up. For 0 to 2, "a" is taken out
    // of a b c d, which leaves b c d, and goes in at 2 to give b c a d. Equal positions, positions
    // outside 0 to 3 and a category missing from the index are refused. The distance between the
    // INT32 limits does not fit an int32_t, so the range has to be checked before any such
    // arithmetic.
    const std::vector<Case> cases {
        { "Clean", 0, 2, { "b", "c", "a", "d" } },
        { "Clean", 3, 0, { "d", "a", "b", "c" } },
        { "Clean", 1, 3, { "a", "c", "d", "b" } },
        { "Clean", 2, 1, { "a", "c", "b", "d" } },
        { "Clean", 2, 2, {} },
        { "Clean", 4, 0, {} },
        { "Clean", 0, 4, {} },
        { "Clean", -1, 1, {} },
        { "Clean", 1, -1, {} },
        { "Clean", INT32_MIN, INT32_MAX, {} },
        { "Lead", 0, 1, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.category + " " + std::to_string (c.from) + " -> " + std::to_string (c.to));
        writeIndex ({ { "Clean", { "a", "b", "c", "d" } } });
        PresetList list;
        ASSERT_TRUE (list.load());
        // Raw bytes are compared, so a refused move may not even reformat the file.
        const std::string before = readBytes (indexFile());
        const bool moved = list.reorder (c.category, c.from, c.to);
        EXPECT_EQ (moved, ! c.expected.empty());
        if (moved)
            EXPECT_EQ (index(), (CategoryList { { "Clean", c.expected } }));
        else
        {
            EXPECT_EQ (readBytes (indexFile()), before);
            EXPECT_TRUE (list.isFileUnchanged());
            EXPECT_EQ (list.idsOf ("Clean"), (std::vector<std::string> { "a", "b", "c", "d" }));
        }
    }
}

TEST_F (CategoryIndex, AddAppendsToAKnownCategoryAndCreatesOnlyCustom)
{
    writeIndex ({ { "Clean", { "a" } } });
    PresetList list;
    ASSERT_TRUE (list.load());
    EXPECT_TRUE (list.add ("Clean", "b"));
    EXPECT_TRUE (list.add ("Clean", "b")) << "already there: kept where it is";
    EXPECT_TRUE (list.add ("custom", "c"));
    const std::string before = readBytes (indexFile());
    // custom was missing from the index too and was created two calls earlier; any other missing
    // category is refused before the file is touched.
    EXPECT_FALSE (list.add ("Nowhere", "d"));
    EXPECT_EQ (readBytes (indexFile()), before);
    EXPECT_EQ (index(), (CategoryList { { "Clean", { "a", "b" } }, { "custom", { "c" } } }));
}

TEST_F (CategoryIndex, RemoveTakesTheIdOutOfEveryCategoryThatHoldsIt)
{
    writeIndex ({ { "Clean", { "a", "x", "b", "x" } }, { "Lead", { "x" } }, { "custom", { "c" } } });
    PresetList list;
    ASSERT_TRUE (list.load());
    EXPECT_TRUE (list.remove ("x"));
    // Clean holds "x" twice: from a, x, b, x the one at position 1 goes and the one at 3 stays.
    // Lead loses its last id but remains as an empty category.
    EXPECT_EQ (index(), (CategoryList { { "Clean", { "a", "b", "x" } }, { "Lead", {} }, { "custom", { "c" } } }))
        << "the first occurrence of each category";
    const std::string before = readBytes (indexFile());
    EXPECT_FALSE (list.remove ("nobody"));
    EXPECT_EQ (readBytes (indexFile()), before);
}

TEST_F (CategoryIndex, LoadingFilesDownloadedAmpsTheIndexLacks)
{
    writeAmp ("D1", "Clean", Marker::download);
    writeAmp ("D2", "Nowhere", Marker::download);
    writeAmp ("D3", "", Marker::download);
    writeAmp ("U1", "Clean", Marker::user);
    writeIndex ({ { "Clean", { "a" } }, { "custom", { "D1" } } });

    PresetList list;
    ASSERT_TRUE (list.load());
    EXPECT_EQ (logged ("[Error] There have unknown category name!, category= Nowhere"), 1);
    // D1 stays in "custom" and joins its meta's category; user amps missing from the file stay
    // missing.
    const CategoryList expected { { "Clean", { "a", "D1" } }, { "custom", { "D1", "D2", "D3" } } };
    // The additions made while loading are written back at once, so the file has changed although
    // the caller only asked for a load.
    EXPECT_EQ (index(), expected);
    EXPECT_TRUE (list.isFileUnchanged());
}

TEST_F (CategoryIndex, ReloadShowsWhatAnotherInstanceWrote)
{
    writeIndex ({ { "Clean", { "a" } }, { "Lead", { "b" } } });
    PresetList mine;
    ASSERT_TRUE (mine.load());
    EXPECT_TRUE (mine.isFileUnchanged());

    // This write goes past the list, as another instance's would, so the file no longer matches
    // what the list last read. reload replaces the content instead of merging it, which is why
    // Lead disappears.
    writeIndex ({ { "Clean", { "a", "c" } } });
    EXPECT_FALSE (mine.isFileUnchanged());
    ASSERT_TRUE (mine.reload());
    EXPECT_FALSE (mine.hasCategory ("Lead"));
    EXPECT_EQ (idsOf (mine.toJson()), (std::vector<std::string> { "a", "c" }));
    EXPECT_TRUE (mine.isFileUnchanged());

    writeText (indexFile(), "damaged by someone");
    EXPECT_FALSE (mine.reload());
    EXPECT_EQ (idsOf (mine.toJson()), (std::vector<std::string> { "a", "c" })) << "an unreadable file takes nothing away";
}

TEST_F (CategoryIndex, AWriteFirstTakesInWhatAnotherInstanceWrote)
{
    writeIndex ({ { "Clean", {} } });
    PresetList first, second;
    ASSERT_TRUE (first.load());
    ASSERT_TRUE (second.load());
    // Both lists loaded an empty Clean, so each works from an old copy unless it reads the file
    // before changing it. Clean goes from "one" to "one, two", the move of 1 to 0 gives "two,
    // one", and the removal leaves "two". Without the reading step, adding "two" would wipe out
    // "one".
    EXPECT_TRUE (first.add ("Clean", "one"));
    EXPECT_TRUE (second.add ("Clean", "two"));
    EXPECT_TRUE (first.add ("custom", "three"));
    EXPECT_TRUE (second.reorder ("Clean", 1, 0));
    EXPECT_TRUE (first.remove ("one"));
    EXPECT_EQ (index(), (CategoryList { { "Clean", { "two" } }, { "custom", { "three" } } }));
}

TEST_F (CategoryIndex, TwoInstancesAddingFromTwoThreadsKeepEveryAddition)
{
    writeIndex ({ { "Clean", {} } });
    constexpr int kEach = 40;
    PresetList first, second;
    ASSERT_TRUE (first.load());
    ASSERT_TRUE (second.load());
    const auto addAll = [] (PresetList& list, const std::string& prefix)
    {
        for (int i = 0; i < kEach; ++i)
            list.add ("Clean", prefix + std::to_string (i));
    };
    // Each thread has its own list, so the two share nothing but the file. A lock inside one
    // object would not be enough: reading, changing and writing must be one step across instances.
    // std::ref keeps the thread from copying the list.
    std::thread a (addAll, std::ref (first), "a");
    std::thread b (addAll, std::ref (second), "b");
    a.join();
    b.join();

    auto ids = index().at (0).second;
    // 2 * 40 = 80 ids must survive. A lost update lowers the count, and the check for duplicates
    // below keeps a doubled id from making up for a lost one.
    EXPECT_EQ (ids.size(), size_t (2 * kEach));
    std::sort (ids.begin(), ids.end());
    EXPECT_EQ (std::unique (ids.begin(), ids.end()), ids.end());
}

TEST_F (CategoryIndex, AFailedWriteIsReported)
{
    PresetList list;
    writeText (indexFile() / "in the way", "x"); // a folder where the file should be
    EXPECT_FALSE (list.save());
    EXPECT_FALSE (list.add ("custom", "a"));
}

TEST_F (CategoryIndex, MergingPutsFactoryAmpsBackAtTheHeadOfTheirCategories)
{
    writeCategories ({ { "Clean", { "C1", "C2" } }, { "Crunch", { "K1", "K2" } }, { "Metal", { "M1" } } });
    // The metas carry no category, so the places these amps get can come only from the factory
    // list.
    for (const char* id : { "C1", "C2", "K1", "M1" })
        writeAmp (id, "");
    writeIndex ({ { "Clean", { "U1", "C2" } }, { "Lead", { "K1", "C1" } }, { "Crunch", { "K2", "U2" } } });
    PresetList list;
    ASSERT_TRUE (list.load());
    // C1 is taken out of Lead and C2 from behind U1, and both go to the head of Clean in factory
    // order, followed by the user's U1. K1 moves from Lead to Crunch in the same way, which leaves
    // Lead empty but present.
    list.mergeFactory();
    // K2's folder is gone; "Metal" is not in the index and is not created.
    const CategoryList expected { { "Clean", { "C1", "C2", "U1" } }, { "Crunch", { "K1", "U2" } }, { "Lead", {} } };
    EXPECT_EQ (index(), expected);
}
