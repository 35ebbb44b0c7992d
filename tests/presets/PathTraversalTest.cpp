/*
 * Passes names that are not one plain path component to PresetManager and checks that no file
 * changes because of them. The fixture sets up a user folder and, beside it, a sibling folder that
 * such names would reach if they were joined to a path as they are. The tests hash the folders
 * before the calls and compare after them. The names arrive by three routes: as arguments, as ids
 * the model or the store already holds, and as the amp id inside a pack.
 */
#include "PresetStoreSupport.h"

#include "BlockModel.h"

#include <functional>

using namespace presettest;

namespace
{
/** A user folder with an amp, a local preset and an index, and beside it a sibling folder laid out
    so that an unchecked "..", absolute path or separator in a name would read, write, move or
    delete in it. */
struct PathTraversal : ::testing::Test, StoreFolders
{
    BoundStore bound;
    PresetManager& store = bound.store;

    fs::path sibling() const { return data.documents() / "Sibling"; }

    void SetUp() override
    {
        writeCategories ({ { "Clean", { "A" } } });
        writeAmp ("A", "Clean");
        writeText (modulePresets() / "zunt.preamp" / "Warm.json", R"({"name": "Warm", "params": [{"id": 15, "value": 0.1}]})");
        // The sibling has files that fit both a preset and an amp, so a path that got there would
        // find something to load, and the attempt would show instead of failing for want of a
        // file.
        writeText (sibling() / "victim.json", R"({"name": "victim", "params": [{"id": 15, "value": 0.9}]})");
        writeText (sibling() / "meta.json", R"({"id": "Sibling", "displayName": "not an amp", "category": "Clean"})");
        writeText (sibling() / "data.json", Json::FastWriter().write (modeltest::ampData (0.9f)));
        writeText (data.homeFolder() / "x.json", "{}");
        // Index and amp are loaded last, once the files exist, so the hashes taken in the tests
        // start from a settled folder.
        store.initCategories();
        store.loadAmp ("A");
    }

    std::vector<std::string> badNames() const
    {
        // An empty name and "." stand for the containing folder itself, so a deletion would take
        // all of it. The climbs differ in length because preset files lie one level below their
        // type folders. Joining an absolute path with the path operator discards the left side. A
        // backslash separates folders on Windows, and the last name is a single component but ends
        // in a control character.
        return { "",
                 ".",
                 "..",
                 "/x",
                 "a/b",
                 "../Sibling",
                 "../../Sibling",
                 "../../Sibling/victim",
                 "../../../Sibling/victim",
                 "..\\..\\Sibling",
                 "Sibling/../..",
                 sibling().string(),
                 (sibling() / "victim").string(),
                 "x\n" };
    }
};
} // namespace

TEST_F (PathTraversal, NoEntryPointReachesOutsideItsFolderWithANameThatIsNotOneComponent)
{
    using Entry = std::function<void (PresetManager&, const std::string&)>;
    // Each entry expects the refusal in the form its call has: an exception, false, an empty
    // string or empty JSON. Calls that return nothing are judged by the comparisons below alone.
    // Where a call takes a second name, that one is harmless, so the bad name is what gets tested.
    const std::vector<std::pair<std::string, Entry>> entries {
        { "loadAmp", [] (PresetManager& s, const std::string& n) { EXPECT_THROW (s.loadAmp (n), AmpModelExceptionType); } },
        { "getAmpData", [] (PresetManager& s, const std::string& n) { EXPECT_EQ (s.getAmpData (n), Json::Value (Json::objectValue)); } },
        { "duplicateAmp id", [] (PresetManager& s, const std::string& n) { EXPECT_FALSE (s.duplicateAmp (n, "Clean")); } },
        { "duplicateAmp category", [] (PresetManager& s, const std::string& n) { EXPECT_FALSE (s.duplicateAmp ("A", n)); } },
        { "saveAmpAs category", [] (PresetManager& s, const std::string& n) { EXPECT_EQ (s.saveAmpAs ("name", n, ""), ""); } },
        { "setAmpCategory", [] (PresetManager& s, const std::string& n) { EXPECT_FALSE (s.setAmpCategory (n, "Clean")); } },
        { "deleteAmp", [] (PresetManager& s, const std::string& n) { s.deleteAmp (n); } },
        { "renameAmp", [] (PresetManager& s, const std::string& n) { s.renameAmp (n, "renamed"); } },
        { "addCustomAmp", [] (PresetManager& s, const std::string& n) { EXPECT_FALSE (s.addCustomAmp (n)); } },
        { "getLocalPresets", [] (PresetManager& s, const std::string& n) { EXPECT_EQ (s.getLocalPresets (n), Json::Value (Json::arrayValue)); } },
        { "loadLocalPreset type", [] (PresetManager& s, const std::string& n) { s.loadLocalPreset (n, "victim"); } },
        { "loadLocalPreset name", [] (PresetManager& s, const std::string& n) { s.loadLocalPreset ("zunt.preamp", n); } },
        { "saveLocalPreset type", [] (PresetManager& s, const std::string& n) { EXPECT_FALSE (s.saveLocalPreset (n, "victim")); } },
        { "saveLocalPreset name", [] (PresetManager& s, const std::string& n) { EXPECT_FALSE (s.saveLocalPreset ("zunt.preamp", n)); } },
        { "renameLocalPreset type", [] (PresetManager& s, const std::string& n) { EXPECT_FALSE (s.renameLocalPreset (n, "victim", "moved")); } },
        { "renameLocalPreset from", [] (PresetManager& s, const std::string& n) { EXPECT_FALSE (s.renameLocalPreset ("zunt.preamp", n, "moved")); } },
        { "renameLocalPreset to", [] (PresetManager& s, const std::string& n) { EXPECT_FALSE (s.renameLocalPreset ("zunt.preamp", "Warm", n)); } },
        { "deleteLocalPreset type", [] (PresetManager& s, const std::string& n) { s.deleteLocalPreset (n, "victim"); } },
        { "deleteLocalPreset name", [] (PresetManager& s, const std::string& n) { s.deleteLocalPreset ("zunt.preamp", n); } },
    };

    const std::string siblingBefore = treeHash (sibling());
    // The index lies in this tree too, so a category list that was rewritten with other content
    // would show as well.
    const std::string homeBefore = treeHash (data.homeFolder());
    const std::string ampBefore = modeltest::snapshotOf (bound.amp());
    for (const auto& name : badNames())
        for (const auto& [label, entry] : entries)
        {
            SCOPED_TRACE (label + " with \"" + name + "\"");
            entry (store, name);
            // ASSERT ends the test at the first change, because the remaining rounds of the 14 *
            // 19 = 266 calls would compare against a tree that is already altered.
            ASSERT_EQ (treeHash (sibling()), siblingBefore);
            ASSERT_EQ (treeHash (data.homeFolder()), homeBefore) << "nothing in the user folder changes either";
            ASSERT_EQ (modeltest::snapshotOf (bound.amp()), ampBefore);
        }
}

TEST_F (PathTraversal, TheCurrentAmpsIdAndTheProcessorIdAreCheckedToo)
{
    const std::string homeBefore = treeHash (data.homeFolder());
    for (const auto& name : badNames())
    {
        SCOPED_TRACE (name);
        // Sets the id directly on the model, so the store meets it when it builds the path and not
        // as an argument of the call.
        bound.amp().set ("ampId", makeVariant (name), nullptr);
        EXPECT_FALSE (store.saveAmp (""));
        EXPECT_EQ (store.getCurrentAmpData(), Json::Value (Json::objectValue));

        // A new manager for each round, so no state from an earlier processor id carries over.
        // loadState returns nothing, so the hash is its only check.
        PresetManager unnamed;
        unnamed.setAppModel (&bound.app);
        unnamed.setProcessorId (name);
        EXPECT_FALSE (unnamed.saveState());
        unnamed.loadState();
        EXPECT_EQ (treeHash (data.homeFolder()), homeBefore);
    }
}

TEST_F (PathTraversal, APackCannotNameAFolderOutsideTheAmpsFolder)
{
    const std::string homeBefore = treeHash (data.homeFolder());
    const fs::path pack = data.installFolder() / "evil.qmpack";
    for (const auto& name : badNames())
    {
        SCOPED_TRACE (name);
        // The pack has its markers, Base64 text, meta and icon in every round; only ampId varies.
        // An import that went ahead would have an icon to write and would change the hash.
        Json::Value record (Json::objectValue);
        record["ampId"] = name;
        record["ampMeta"] = parse (R"({"displayName": "evil"})");
        record["ampIcon"] = base64Encode ("overwritten", 11);
        const std::string text = Json::FastWriter().write (record);
        writeText (pack, "----QMPACKQMPACKSTART----\n" + base64Encode (text.data(), text.size()) + "\n----QMPACKQMPACKEND----\n");
        // Keeps what the import prints out of the test output. GoogleTest allows one capture of
        // stdout at a time, so it has to be ended before the next round starts another.
        testing::internal::CaptureStdout();
        EXPECT_FALSE (store.importPack (pack.string()));
        testing::internal::GetCapturedStdout();
        EXPECT_EQ (treeHash (data.homeFolder()), homeBefore);
    }
}
