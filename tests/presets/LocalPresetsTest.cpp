/*
 * Checks how PresetManager lists, saves, loads, renames and deletes presets of single blocks,
 * which are JSON files in one folder per block type. The calls name a block type, not a block, so
 * they act on the files and, if the loaded amp has a block of that type, on that block too. The
 * tests therefore look at both sides: the files on disk and the block's name, switch and
 * parameters. Some types share a folder, as zunt.eq1 and zunt.eq2 do with zunt.eq.
 */
#include "PresetStoreSupport.h"

#include "BlockModel.h"

using namespace presettest;

namespace
{
// Loads an amp with a preamp whose parameter 15 is 0.5, an equalizer and an impulse loader. It has
// no zunt.cab, which the tests use as the type without a block.
struct LocalPresets : ::testing::Test, StoreFolders
{
    BoundStore bound;
    // Refers into bound, so bound has to be declared before it.
    PresetManager& store = bound.store;

    void SetUp() override
    {
        const fs::path folder = writeAmp ("A", "Clean");
        writeJson (folder / "data.json", parse (R"({"sigPath": {"blocks": {"items": [
            {"id": "zunt.preamp", "name": "Pre", "isActive": true, "selected": "false", "params": [{"id": 15, "value": 0.5}]},
            {"id": "zunt.eq1", "name": "EQ", "isActive": true, "selected": "false", "params": []},
            {"id": "zunt.IRLoader", "name": "IR", "isActive": true, "selected": "false", "params": [],
             "wavFileName": "IR", "wavSampleRate": 44100, "wavBitDepth": 16}]}}})"));
        store.loadAmp ("A");
        modeltest::LogCapture::instance().clear();
    }

    // Dereferences the search result without a check, so typeId must be one of the three blocks of
    // amp A.
    BlockModel& block (const std::string& typeId) { return *bound.amp().sigPath()->findBlock (typeId); }
    // Takes the folder's name, which is zunt.eq for the block zunt.eq1. The extension is appended
    // as text, so a dot inside the preset name survives.
    fs::path presetFile (const std::string& folderType, const std::string& name) const
    {
        return modulePresets() / folderType / (name + ".json");
    }
};
} // namespace

TEST_F (LocalPresets, ListingTakesTheFilesOfTheTypesFolderSortedWithoutTheirLastExtension)
{
    // Only the last extension is dropped: two.dots.json gives "two.dots" and .hidden.json gives
    // ".hidden". The order is by bytes, so "Bright" comes before "b". The directory sub.json is
    // left out in spite of its name.
    for (const char* name : { "b.json", "A.json", ".hidden.json", "Bright.txt", "two.dots.json" })
        writeText (modulePresets() / "zunt.eq" / name, "{}");
    fs::create_directories (modulePresets() / "zunt.eq" / "sub.json");
    writeText (modulePresets() / "zunt.peaveyeq" / "P.json", "{}");
    writeText (modulePresets() / "zunt.eq3" / "Q.json", "{}");

    const std::vector<std::string> eqPresets { ".hidden", "A", "Bright", "b", "two.dots" };
    // The final 1 or 2 of the eq and peaveyeq types is dropped to find the folder, but zunt.eq3
    // keeps its digit, so stripping every trailing digit would be wrong. A type without a folder
    // gives an empty list.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases {
        { "zunt.eq1", eqPresets },        { "zunt.eq2", eqPresets },    { "zunt.eq", eqPresets },
        { "zunt.peaveyeq1", { "P" } },    { "zunt.peaveyeq2", { "P" } }, { "zunt.eq3", { "Q" } },
        { "zunt.cab", {} },
    };
    for (const auto& [typeId, expected] : cases)
    {
        SCOPED_TRACE (typeId);
        EXPECT_EQ (idsOf (store.getLocalPresets (typeId)), expected);
    }
}

TEST_F (LocalPresets, APresetOfAnotherExtensionIsListedButNotLoaded)
{
    writeText (modulePresets() / "zunt.preamp" / "Bright.txt", R"({"name": "Bright", "params": [{"id": 15, "value": 0.1}]})");
    EXPECT_EQ (idsOf (store.getLocalPresets ("zunt.preamp")), (std::vector<std::string> { "Bright" }));
    // Loading looks for Bright.json, which does not exist, so the block keeps its name and its
    // 0.5.
    store.loadLocalPreset ("zunt.preamp", "Bright");
    EXPECT_EQ (modeltest::LogCapture::instance().count ("load local preset file missing"), 1);
    EXPECT_EQ (block ("zunt.preamp").getString ("name"), "Pre");
    EXPECT_FLOAT_EQ (block ("zunt.preamp").getParam (15), 0.5f);
}

TEST_F (LocalPresets, SavingMakesTheTypeFolderAndLoadingKeepsTheBlocksSwitchAndType)
{
    BlockModel& preamp = block ("zunt.preamp");
    preamp.setParam (15, 0.25f, nullptr);
    preamp.set ("isActive", makeVariant (false), nullptr);
    // Nothing has been saved yet, so the save below has to create the common folder as well as the
    // one for the type.
    ASSERT_FALSE (fs::exists (modulePresets()));
    EXPECT_TRUE (store.saveLocalPreset ("zunt.preamp", "Warm"));
    // The block takes the preset's name as part of saving, and the file holds the new name as
    // well.
    EXPECT_EQ (preamp.getString ("name"), "Warm");
    const Json::Value saved = jsonAt (presetFile ("zunt.preamp", "Warm"));
    EXPECT_EQ (saved, preamp.serializeToJson());
    EXPECT_EQ (saved["name"], "Warm");
    EXPECT_EQ (saved["isActive"], false);

    // The block is moved away from everything in the file, so each check can tell a loaded value
    // from a kept one. The file has 0.25 and a switch that is off, the block 0.875 and on; the
    // result must be 0.25 and on.
    preamp.set ("isActive", makeVariant (true), nullptr);
    preamp.setParam (15, 0.875f, nullptr);
    preamp.set ("name", makeVariant ("Changed"), nullptr);
    store.loadLocalPreset ("zunt.preamp", "Warm");
    EXPECT_FLOAT_EQ (preamp.getParam (15), 0.25f);
    EXPECT_TRUE (preamp.isActive()) << "a preset never switches the block";
    EXPECT_EQ (preamp.getString ("id"), "zunt.preamp");
    EXPECT_EQ (preamp.getString ("name"), "Warm");
}

TEST_F (LocalPresets, APresetWithAnotherTypeOrAnEmptyFileKeepsTheBlocksTypeAndParameters)
{
    // An empty file still counts as a preset: it brings no parameters, so 0.5 stays, but the block
    // is named after it.
    writeText (presetFile ("zunt.preamp", "Empty"), "");
    // Only the parameter may be taken from this preset; its type and its switch are ignored.
    writeText (presetFile ("zunt.preamp", "Alien"), R"({"id": "zunt.cab", "isActive": false, "params": [{"id": 15, "value": 0.125}]})");
    BlockModel& preamp = block ("zunt.preamp");
    store.loadLocalPreset ("zunt.preamp", "Empty");
    EXPECT_FLOAT_EQ (preamp.getParam (15), 0.5f);
    EXPECT_EQ (preamp.getString ("name"), "Empty");
    store.loadLocalPreset ("zunt.preamp", "Alien");
    EXPECT_FLOAT_EQ (preamp.getParam (15), 0.125f);
    EXPECT_EQ (preamp.getString ("id"), "zunt.preamp");
    EXPECT_TRUE (preamp.isActive());
}

TEST_F (LocalPresets, TheImpulseLoaderTakesThePresetNameAsItsWaveName)
{
    // For this type wavFileName follows the name through saving, renaming and deleting; the block
    // starts with "IR" in it.
    EXPECT_TRUE (store.saveLocalPreset ("zunt.IRLoader", "Room"));
    const Json::Value saved = jsonAt (presetFile ("zunt.IRLoader", "Room"));
    EXPECT_EQ (saved["name"], "Room");
    EXPECT_EQ (saved["wavFileName"], "Room");

    ASSERT_TRUE (store.renameLocalPreset ("zunt.IRLoader", "Room", "Hall"));
    EXPECT_EQ (block ("zunt.IRLoader").getString ("wavFileName"), "Hall");
    // The rename above left the block carrying "Hall", so this deletion concerns its own preset
    // and resets both fields.
    store.deleteLocalPreset ("zunt.IRLoader", "Hall");
    EXPECT_EQ (block ("zunt.IRLoader").getString ("name"), "Untitled");
    EXPECT_EQ (block ("zunt.IRLoader").getString ("wavFileName"), "Untitled");
}

TEST_F (LocalPresets, RenamingMovesTheFileAndRenamesTheBlockOnlyWhenTheMoveHappened)
{
    struct Case
    {
        std::string label, blockName, from, to;
        bool targetExists, result;
        std::string blockNameAfter;
    };
    // The block follows only if it carried the old name and the file really moved. In "source
    // missing" the name matches but there is no file, so the block stays "Z". Renaming onto itself
    // is refused, since the target already exists.
    const std::vector<Case> cases {
        { "rename of the block's preset", "A", "A", "C", false, true, "C" },
        { "rename of another preset", "X", "A", "C", false, true, "X" },
        { "target exists", "A", "A", "B", true, false, "A" },
        { "source missing", "Z", "Z", "C", false, false, "Z" },
        { "onto itself", "A", "A", "A", false, false, "A" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // The store and its amp live on through all cases, so the folder is rebuilt and the
        // block's name is set by hand in each round.
        fs::remove_all (modulePresets());
        writeText (presetFile ("zunt.eq", "A"), R"({"name": "A", "params": []})");
        if (c.targetExists)
            writeText (presetFile ("zunt.eq", c.to), R"({"name": "target"})");
        block ("zunt.eq1").set ("name", makeVariant (c.blockName), nullptr);
        const auto before = modeltest::treeOf (modulePresets());

        EXPECT_EQ (store.renameLocalPreset ("zunt.eq1", c.from, c.to), c.result);
        EXPECT_EQ (block ("zunt.eq1").getString ("name"), c.blockNameAfter);
        if (c.result)
        {
            EXPECT_FALSE (fs::exists (presetFile ("zunt.eq", c.from)));
            EXPECT_EQ (jsonAt (presetFile ("zunt.eq", c.to))["name"], "A") << "the file's JSON is not rewritten";
        }
        else
        {
            EXPECT_EQ (modeltest::treeOf (modulePresets()), before);
        }
        if (c.targetExists)
        {
            EXPECT_EQ (jsonAt (presetFile ("zunt.eq", c.to))["name"], "target");
        }
    }
}

TEST_F (LocalPresets, DeletingThePresetTheBlockCarriesRenamesTheBlockUntitled)
{
    ASSERT_TRUE (store.saveLocalPreset ("zunt.eq1", "Mid"));
    ASSERT_TRUE (store.saveLocalPreset ("zunt.eq1", "Scoop"));
    // The amp has no zunt.eq2 block, but that type shares its folder with zunt.eq1, so the preset
    // saved through the other type is the one deleted. The block carries "Scoop" from the later
    // save and is not affected.
    store.deleteLocalPreset ("zunt.eq2", "Mid");
    EXPECT_EQ (block ("zunt.eq1").getString ("name"), "Scoop") << "another preset's deletion keeps the name";
    EXPECT_FALSE (fs::exists (presetFile ("zunt.eq", "Mid")));
    store.deleteLocalPreset ("zunt.eq1", "Scoop");
    EXPECT_EQ (block ("zunt.eq1").getString ("name"), "Untitled");
    EXPECT_EQ (idsOf (store.getLocalPresets ("zunt.eq1")), std::vector<std::string>());
    // Deleting a preset that does not exist only has to return quietly.
    store.deleteLocalPreset ("zunt.eq1", "Never there");
}

TEST_F (LocalPresets, WithoutABlockOfTheTypeOnlyTheFilesChange)
{
    writeText (presetFile ("zunt.cab", "Open"), R"({"name": "Open"})");
    // Covers the whole amp, so it would also show if one of these calls had changed a block of
    // another type.
    const std::string before = modeltest::snapshotOf (bound.amp());
    // Without a block there is nothing to write, so saving is refused, while renaming and deleting
    // need only the files.
    EXPECT_FALSE (store.saveLocalPreset ("zunt.cab", "Closed"));
    EXPECT_FALSE (fs::exists (presetFile ("zunt.cab", "Closed")));
    store.loadLocalPreset ("zunt.cab", "Open");
    EXPECT_TRUE (store.renameLocalPreset ("zunt.cab", "Open", "Wide"));
    EXPECT_EQ (idsOf (store.getLocalPresets ("zunt.cab")), (std::vector<std::string> { "Wide" }));
    store.deleteLocalPreset ("zunt.cab", "Wide");
    EXPECT_FALSE (fs::exists (presetFile ("zunt.cab", "Wide")));
    EXPECT_EQ (modeltest::snapshotOf (bound.amp()), before);
}

TEST_F (LocalPresets, AFailedSaveIsReported)
{
    // A plain file occupies the type folder's name, so the folder cannot be created; the save has
    // to answer false and not throw.
    writeText (modulePresets() / "zunt.preamp", "a file where the type folder should be");
    EXPECT_FALSE (store.saveLocalPreset ("zunt.preamp", "Warm"));
}
