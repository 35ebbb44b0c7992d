/*
 * Tests how factory content gets from the install folder's page set into the user folder under a
 * temporary HOME. The fixture writes a small factory set, the tests call installFactoryContent(),
 * prepareUserFolders() or migrateLegacyUserFolder(), and then compare file trees and contents.
 * Files carry short distinct texts, so a read shows whether the factory's or the user's copy is
 * there. Existing folders are kept or replaced as a whole, which most of the edits between two
 * calls are meant to show.
 */
#include "EngineModelSupport.h"
#include "UserDataSupport.h"

#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

using namespace modeltest;
namespace fs = std::filesystem;

namespace
{
/** A page set with two factory amps, local presets of two block types, a default application
    model and two impulse responses, and a file lying loose in each factory folder. */
struct FactoryInstall : ::testing::Test
{
    // Each test gets a new fixture object and with it a new empty HOME and install folder, so
    // nothing carries over from one test to the next.
    ScopedUserData data;

    void SetUp() override
    {
        const fs::path html = data.pageSet();
        writeText (html / "FactoryDefaultAmps" / "Clean" / "data.json", "clean data");
        // A nested folder, to show that an amp is copied with everything below it.
        writeText (html / "FactoryDefaultAmps" / "Clean" / "sub" / "deep.txt", "deep");
        writeText (html / "FactoryDefaultAmps" / "Lead" / "data.json", "lead data");
        writeText (html / "FactoryDefaultAmps" / "loose.txt", "loose");
        writeText (html / "FactoryDefaultLocalPresets" / "zunt.eq" / "Warm.json", "warm");
        writeText (html / "FactoryDefaultLocalPresets" / "zunt.IRLoader" / "Closed 4x12.json", "cab");
        writeText (html / "FactoryDefaultLocalPresets" / "loose.txt", "loose");
        // Comes from the Config folder but is installed at the top of the user folder.
        writeText (html / "Config" / "defaultAppModel.json", "factory model");
        // The impulse responses are not part of installFactoryContent(); prepareUserFolders()
        // brings them.
        writeText (html / "ImpulseResponseLib" / "Closed 4x12.wav", "wave 1");
        writeText (html / "ImpulseResponseLib" / "Open 1x12.wav", "wave 2");
    }

    // Must stay in the byte order that treeOf() sorts by, as the lists are compared entry by
    // entry. Capitals come before small letters, so "zunt.IRLoader" precedes "zunt.eq" and
    // "defaultAppModel.json" is last. The loose files are absent on purpose.
    const std::vector<std::string> installedTree {
        "GlobalPresets/",
        "GlobalPresets/Clean/",
        "GlobalPresets/Clean/data.json",
        "GlobalPresets/Clean/sub/",
        "GlobalPresets/Clean/sub/deep.txt",
        "GlobalPresets/Lead/",
        "GlobalPresets/Lead/data.json",
        "ModulePresets/",
        "ModulePresets/zunt.IRLoader/",
        "ModulePresets/zunt.IRLoader/Closed 4x12.json",
        "ModulePresets/zunt.eq/",
        "ModulePresets/zunt.eq/Warm.json",
        "defaultAppModel.json",
    };
};
} // namespace

TEST_F (FactoryInstall, CopiesTheFactoryFoldersAndTheDefaultModelButNoLooseFiles)
{
    ZuntAmpHelper::installFactoryContent (false);
    EXPECT_EQ (treeOf (data.user()), installedTree);
    EXPECT_EQ (readBytes (data.user() / "defaultAppModel.json"), "factory model");
    EXPECT_EQ (readBytes (data.amps() / "Clean" / "sub" / "deep.txt"), "deep");
}

TEST_F (FactoryInstall, ASecondInstallKeepsTheUsersFoldersAndReplacesOnlyTheDefaultModel)
{
    ZuntAmpHelper::installFactoryContent (false);
    writeText (data.amps() / "Clean" / "data.json", "changed by the user");
    // The Clean folder still exists, so it is skipped whole: a file missing inside it does not
    // come back.
    fs::remove (data.amps() / "Clean" / "sub" / "deep.txt");
    writeText (data.user() / "ModulePresets" / "zunt.eq" / "Mine.json", "mine");
    writeText (data.user() / "defaultAppModel.json", "changed");

    ZuntAmpHelper::installFactoryContent (false);
    EXPECT_EQ (readBytes (data.amps() / "Clean" / "data.json"), "changed by the user");
    EXPECT_FALSE (fs::exists (data.amps() / "Clean" / "sub" / "deep.txt"));
    EXPECT_EQ (readBytes (data.user() / "ModulePresets" / "zunt.eq" / "Mine.json"), "mine");
    EXPECT_EQ (readBytes (data.user() / "defaultAppModel.json"), "factory model");
}

TEST_F (FactoryInstall, OverwritingReplacesTheFactoryNamedFoldersAndKeepsTheOthers)
{
    ZuntAmpHelper::installFactoryContent (false);
    writeText (data.amps() / "Clean" / "data.json", "changed by the user");
    // Has no counterpart in the factory folder, so it tells a replacement from a merge: copying
    // over the old folder would leave it behind.
    writeText (data.amps() / "Clean" / "extra.txt", "extra");
    writeText (data.amps() / "MyAmp" / "data.json", "mine");
    writeText (data.user() / "ModulePresets" / "zunt.eq" / "Mine.json", "mine");
    // The factory has presets for zunt.eq but none for zunt.cab. The user's file in the first is
    // lost with the folder, the one in the second stays.
    writeText (data.user() / "ModulePresets" / "zunt.cab" / "Mine.json", "mine");

    ZuntAmpHelper::installFactoryContent (true);
    EXPECT_EQ (readBytes (data.amps() / "Clean" / "data.json"), "clean data");
    EXPECT_FALSE (fs::exists (data.amps() / "Clean" / "extra.txt"));
    EXPECT_FALSE (fs::exists (data.user() / "ModulePresets" / "zunt.eq" / "Mine.json"));
    EXPECT_EQ (readBytes (data.amps() / "MyAmp" / "data.json"), "mine");
    EXPECT_EQ (readBytes (data.user() / "ModulePresets" / "zunt.cab" / "Mine.json"), "mine");
}

TEST_F (FactoryInstall, TheFirstRunIntoAnEmptyHomeMakesEveryUserFolder)
{
    // Not even the Documents folder exists yet, so the call has to create the whole chain.
    ASSERT_TRUE (treeOf (data.homeFolder()).empty());
    ZuntAmpHelper::prepareUserFolders();

    std::vector<std::string> expected = installedTree;
    expected.insert (expected.end(), { "ImpulseResponseLib/", "ImpulseResponseLib/Closed 4x12.wav", "ImpulseResponseLib/Open 1x12.wav" });
    // Sorted again because the impulse responses were appended at the end but belong between
    // GlobalPresets and ModulePresets.
    std::sort (expected.begin(), expected.end());
    EXPECT_EQ (treeOf (data.user()), expected);
    // The 13 installed entries and 3 for the impulse responses make 16, and the two parent folders
    // 18, so nothing else was left in HOME.
    EXPECT_EQ (treeOf (data.homeFolder()).size(), expected.size() + 2); // Documents/ and Documents/Zunt/
}

TEST_F (FactoryInstall, LaterRunsInstallNothingWhileBothFoldersExist)
{
    ZuntAmpHelper::prepareUserFolders();
    // Takes pieces out of folders that themselves remain; such gaps are not filled, apart from the
    // loader's presets.
    fs::remove_all (data.amps() / "Lead");
    fs::remove (data.user() / "ImpulseResponseLib" / "Open 1x12.wav");
    fs::remove_all (data.user() / "ModulePresets" / "zunt.IRLoader");

    ZuntAmpHelper::prepareUserFolders();
    EXPECT_FALSE (fs::exists (data.amps() / "Lead"));
    EXPECT_FALSE (fs::exists (data.user() / "ImpulseResponseLib" / "Open 1x12.wav"));
    // The loader's factory presets come back on their own whenever the user has none.
    EXPECT_TRUE (fs::exists (data.user() / "ModulePresets" / "zunt.IRLoader" / "Closed 4x12.json"));

    // With the whole folder gone the factory content is installed again. That also returns the
    // Lead amp, though it belongs to the other folder.
    fs::remove_all (data.user() / "ModulePresets");
    ZuntAmpHelper::prepareUserFolders();
    EXPECT_TRUE (fs::exists (data.amps() / "Lead"));
    EXPECT_TRUE (fs::exists (data.user() / "ModulePresets" / "zunt.eq" / "Warm.json"));
}

TEST_F (FactoryInstall, TheLegacyFolderIsRenamedOnceAndThenCompletedWithWhatItLacks)
{
    const fs::path legacy = data.documents() / "ZuntVst";
    // Stands for an amp the user already had. It must survive the rename and the install after it,
    // while Lead and the module presets, which the old folder lacks, are added.
    writeText (legacy / "GlobalPresets" / "Clean" / "data.json", "old clean");
    writeText (legacy / "cate.idx", "index");

    ZuntAmpHelper::prepareUserFolders();
    EXPECT_FALSE (fs::exists (legacy));
    EXPECT_EQ (readBytes (data.user() / "cate.idx"), "index");
    EXPECT_EQ (readBytes (data.amps() / "Clean" / "data.json"), "old clean");
    EXPECT_EQ (readBytes (data.amps() / "Lead" / "data.json"), "lead data");
    EXPECT_EQ (readBytes (data.user() / "ModulePresets" / "zunt.eq" / "Warm.json"), "warm");
}

TEST_F (FactoryInstall, AnExistingUserFolderIsNeverMergedWithTheLegacyOne)
{
    writeText (data.documents() / "ZuntVst" / "old.txt", "old");
    writeText (data.user() / "new.txt", "new");
    // Called directly and not through prepareUserFolders(), so no factory content is mixed into
    // the trees compared below.
    ZuntAmpHelper::migrateLegacyUserFolder();
    EXPECT_EQ (treeOf (data.documents() / "ZuntVst"), (std::vector<std::string> { "old.txt" }));
    EXPECT_EQ (treeOf (data.user()), (std::vector<std::string> { "new.txt" }));

    fs::remove_all (data.user());
    writeText (data.documents() / "Other", "a file, not a folder");
    // The folder has to go first, as a file of the same name cannot be written while it exists.
    fs::remove_all (data.documents() / "ZuntVst");
    writeText (data.documents() / "ZuntVst", "a file named like the old folder");
    ZuntAmpHelper::migrateLegacyUserFolder();
    // With no user folder in the way a rename would be possible, but a plain file under the legacy
    // name must not become the user folder.
    EXPECT_FALSE (fs::exists (data.user()));
}
