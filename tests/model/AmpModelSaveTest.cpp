/*
 * Exercises writing amps to disk and deleting them, judged by the files that result. Each test
 * starts with the folder "A" on disk and loaded into a model, then saves over that folder, saves
 * to a new one, or deletes it. Two tests call the static saveWithData instead, which takes all its
 * data as arguments and needs no loaded model. Results are checked by folder listing, by file
 * bytes and by JSON compared as styled text, and sometimes by loading the new folder into a second
 * model.
 */
#include "AmpFolderSupport.h"
#include "UserDataSupport.h"

#include "BlockModel.h"

#include <gtest/gtest.h>

#include <regex>

using namespace modeltest;
namespace fs = std::filesystem;

namespace
{
// The second argument is the byte count: "new icon" has 8 characters. Saving decodes this text, so
// icon.png holds the plain words, while the panel keeps the base64 form behind the data URL
// prefix.
const std::string kIcon = base64Encode ("new icon", 8);

struct AmpSaves : ::testing::Test
{
    // Declared before the model, so it is constructed first and destroyed last.
    ScopedUserData data;
    AmpModel amp;

    void SetUp() override
    {
        amp.reset();
        // Version "1.3" differs from the "1.4" that a save writes, so a rewritten meta.json can be
        // told from the old one.
        const fs::path folder = data.writeAmp (data.amps(), "A", "Clean A", "1.3", ampData (0.25f), panelData ("First"));
        // The images are plain words instead of PNG data; the old and new texts differ, so a test
        // can tell which one is on disk.
        writeText (folder / "icon.png", "old icon");
        writeText (folder / "background.png", "old background");
        amp.load ("A");
    }

    fs::path folderOf (const std::string& id) const { return data.amps() / id; }
    // A parse failure is recorded with the path but does not end the test; the caller then gets
    // whatever the parser left in the value.
    Json::Value jsonAt (const fs::path& path) const
    {
        Json::Value json;
        EXPECT_TRUE (ZuntAmpHelper::parseJson (readBytes (path), json)) << path;
        return json;
    }
};
} // namespace

TEST_F (AmpSaves, SavingAnExistingAmpKeepsItsIdAndBackgroundAndTakesTheCurrentCategory)
{
    // Moves the drive away from the 0.25 on disk, so the 0.75 found in data.json later can only
    // come from the live model.
    amp.sigPath()->blockAt (0)->setParam (15, 0.75f, nullptr);
    // The empty category means the one the amp already has, "Clean A category" in the meta data
    // below; the later call with "Lead" replaces it.
    const std::string id = amp.saveAs ("Renamed", "", false, "", kIcon);
    EXPECT_EQ (id, "A");
    EXPECT_EQ (treeOf (folderOf ("A")), (std::vector<std::string> { "background.png", "data.json", "icon.png", "meta.json", "template.json" }));
    const Json::Value meta = jsonAt (folderOf ("A") / "meta.json");
    EXPECT_EQ (styled (meta), styled (parse (R"({"category": "Clean A category", "description": "description for Renamed",
                                                 "displayName": "Renamed", "id": "A", "version": "1.4"})")));
    EXPECT_EQ (readBytes (folderOf ("A") / "background.png"), "old background");
    EXPECT_EQ (readBytes (folderOf ("A") / "icon.png"), "new icon");
    EXPECT_EQ (amp.controlPanel()->getString ("iconImage"), ZuntAmpHelper::kPngDataUrlPrefix + kIcon);
    EXPECT_EQ (styled (jsonAt (folderOf ("A") / "data.json")), styled (amp.serializeToJson()));
    EXPECT_EQ (jsonAt (folderOf ("A") / "data.json")["sigPath"]["blocks"]["items"][0]["params"][15]["value"].asFloat(), 0.75f);
    EXPECT_EQ (styled (jsonAt (folderOf ("A") / "template.json")), styled (amp.controlPanel()->serializeToJson()));
    EXPECT_EQ (amp.getString ("ampName"), "Clean A") << "saving changes no identity";

    // save() takes the display name from the model, which still says "Clean A", so the "Renamed"
    // just written to meta.json is replaced again.
    EXPECT_TRUE (amp.save (kIcon));
    EXPECT_EQ (jsonAt (folderOf ("A") / "meta.json")["displayName"], Json::Value ("Clean A"));
    EXPECT_EQ (amp.saveAs ("Other", "Lead", false, "", kIcon), "A");
    EXPECT_EQ (jsonAt (folderOf ("A") / "meta.json")["category"], Json::Value ("Lead"));
}

TEST_F (AmpSaves, AnEmptyIconNeverWipesTheIconFileOrThePanelsIcon)
{
    const std::string iconBefore = amp.controlPanel()->getString ("iconImage");
    EXPECT_TRUE (amp.save (""));
    EXPECT_EQ (readBytes (folderOf ("A") / "icon.png"), "old icon");
    EXPECT_EQ (amp.controlPanel()->getString ("iconImage"), iconBefore);

    const std::string copy = amp.saveAsNew ("Copy", "Mine", "");
    // With an empty id, folderOf would give the amps folder itself, so the test ends here.
    ASSERT_FALSE (copy.empty());
    EXPECT_EQ (readBytes (folderOf (copy) / "icon.png"), "old icon") << "a new amp takes its source's icon";

    Json::Value presets (Json::arrayValue);
    // Makes five null elements; model 0 and type 0 fill the first. With no icon passed, the preset
    // takes the panel's present one.
    presets.resize (5);
    ASSERT_TRUE (amp.makeRemotePreset (presets, "Unit", 0, 0, ""));
    EXPECT_EQ (amp.controlPanel()->getString ("iconImage"), iconBefore);
    EXPECT_EQ (presets[0]["icon"], Json::Value (iconBefore));
}

TEST_F (AmpSaves, SaveAsWritesANewUpperCaseIdFolderWithTheUserMarkerAndTheBackground)
{
    const std::string id = amp.saveAsNew ("Mine", "My category", kIcon);
    // The whole id has to match, and the character classes hold no lower-case letters. The id also
    // names the folder, so nothing after this makes sense if it is wrong.
    ASSERT_TRUE (std::regex_match (id, std::regex ("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))) << id;
    // The listing is exact: a missing file, or a leftover one such as a temporary, fails here as
    // well.
    EXPECT_EQ (treeOf (folderOf (id)), (std::vector<std::string> { "background.png", "com.quellmark.zuntamp.user", "data.json", "icon.png",
                                                                   "meta.json", "template.json" }));
    // The marker holds just a carriage return and a line feed, compared byte for byte.
    EXPECT_EQ (readBytes (folderOf (id) / ZuntAmpHelper::kUserMarker), "\r\n");
    EXPECT_EQ (readBytes (folderOf (id) / "background.png"), "old background");
    EXPECT_EQ (readBytes (folderOf (id) / "icon.png"), "new icon");
    const Json::Value meta = jsonAt (folderOf (id) / "meta.json");
    EXPECT_EQ (meta["id"], Json::Value (id));
    EXPECT_EQ (meta["category"], Json::Value ("My category"));
    EXPECT_EQ (meta["version"], Json::Value ("1.4"));
    EXPECT_EQ (amp.getString ("ampId"), "A") << "the model stays on its amp";
    EXPECT_EQ (readBytes (folderOf ("A") / "icon.png"), "old icon");

    // A second model reads the folder back, which shows that the files are complete and that the
    // marker makes it a user amp.
    AmpModel copy;
    copy.reset();
    copy.load (id);
    EXPECT_TRUE (copy.isUserAmp());
    EXPECT_TRUE (copy.getBool ("isCustomOrDownloaded"));
    // The texts match although the two models were loaded from different ids, so the amp's id is
    // not part of this data.
    EXPECT_EQ (styled (copy.serializeToJson()), styled (amp.serializeToJson()));
}

TEST_F (AmpSaves, ASaveThatCannotWriteReportsFailureAndLeavesNoNewFolder)
{
    const fs::path amps = data.amps();
    fs::rename (amps, data.user() / "moved");
    // A regular file in place of the folder makes every creation below that path fail, without
    // relying on file permissions.
    writeText (amps, "a file where the amps folder should be");
    // The three ways to save report failure differently: save() returns false, the other two an
    // empty id.
    EXPECT_FALSE (amp.save (kIcon));
    EXPECT_EQ (amp.saveAsNew ("Mine", "", kIcon), "");
    EXPECT_EQ (AmpModel::saveWithData (ampData(), parse ("{}"), panelData(), "", "", kIcon, ""), "");
    EXPECT_EQ (readBytes (amps), "a file where the amps folder should be");
    EXPECT_NE (amp.controlPanel()->getString ("iconImage"), ZuntAmpHelper::kPngDataUrlPrefix + kIcon)
        << "the icon of a save that failed is not shown";
}

TEST_F (AmpSaves, AnAmpWithAnIdThatIsNoPathComponentIsNeverSavedOrDeletedOutsideItsFolder)
{
    // Whatever a broken state file or page command put in "ampId", the writes and the deletion
    // stay inside the amps folder: here they do nothing at all.
    writeText (data.user() / "keep.txt", "keep");
    writeText (data.documents() / "keep.txt", "keep");
    // The snapshot covers the whole home folder because some of the ids climb more than one level
    // above the amps folder.
    const std::vector<std::string> before = treeOf (data.homeFolder());
    // The empty id names the amps folder itself and ".." its parent. One id uses backslashes, one
    // points to a sibling folder, and "x/../.." begins like a plain name but still ends at the
    // parent.
    for (const std::string& id : { std::string (""), std::string (".."), std::string ("../.."), std::string ("..\\.."),
                                   std::string ("../GlobalPresets2"), std::string ("x/../..") })
    {
        SCOPED_TRACE ("id \"" + id + "\"");
        // Set directly, since loading would need a folder of that name.
        amp.set ("ampId", makeVariant (id), nullptr);
        EXPECT_FALSE (amp.save (kIcon));
        EXPECT_FALSE (amp.deleteFolder());
        EXPECT_FALSE (amp.isUserAmp());
        EXPECT_EQ (treeOf (data.homeFolder()), before);
    }
    EXPECT_TRUE (fs::is_directory (data.amps()));
}

TEST_F (AmpSaves, DeletingRemovesOnlyTheCurrentAmpsFolder)
{
    // Written without panel data, so it has no template.json; the listing below shows it
    // untouched.
    data.writeAmp (data.amps(), "B", "Other", "1.4", ampData());
    EXPECT_TRUE (amp.deleteFolder());
    EXPECT_EQ (treeOf (data.amps()), (std::vector<std::string> { "B/", "B/data.json", "B/meta.json" }));
    // Deletion works on the disk alone: the model keeps its id after the folder has gone.
    EXPECT_EQ (amp.getString ("ampId"), "A");
}

TEST_F (AmpSaves, ReceivedAmpDataBecomesANewFolderWithItsOwnId)
{
    // The id given here must not survive, while "author", a member that the model's own save does
    // not write, must.
    Json::Value meta = parse (R"({"id": "page-id", "displayName": "Shared", "category": "Downloads", "author": "someone"})");
    // 19 is the byte count of "received background": 8 + 1 + 10.
    const std::string background = base64Encode ("received background", 19);
    // The host name in the address cannot resolve; the icon and background on disk come from the
    // base64 arguments.
    const std::string id = AmpModel::saveWithData (ampData (0.6f), meta, panelData ("Shared"), "http://unused.invalid/x.png",
                                                   ZuntAmpHelper::kDownloadMarker, kIcon, background);
    ASSERT_TRUE (ZuntAmpHelper::isUuid (id)) << id;
    EXPECT_EQ (treeOf (folderOf (id)), (std::vector<std::string> { "background.png", "com.quellmark.zuntamp.download", "data.json",
                                                                   "icon.png", "meta.json", "template.json" }));
    EXPECT_EQ (readBytes (folderOf (id) / "background.png"), "received background");
    // The expected meta data is the input with nothing but the id exchanged.
    meta["id"] = id;
    EXPECT_EQ (styled (jsonAt (folderOf (id) / "meta.json")), styled (meta));
    EXPECT_EQ (styled (jsonAt (folderOf (id) / "data.json")), styled (ampData (0.6f)));

    AmpModel received;
    received.reset();
    received.load (id);
    EXPECT_TRUE (received.isDownloadedAmp());
    EXPECT_EQ (received.sigPath()->blockAt (0)->getParam (15), 0.6f);
}

TEST_F (AmpSaves, ReceivedAmpDataWithoutBackgroundOrIconHasNeither)
{
    // The captured log is shared, so it is emptied for the counts below to cover this one call.
    LogCapture::instance().clear();
    // An empty marker name leaves no marker file. The missing icon is logged as a failed write,
    // yet the amp is still saved and its id returned.
    const std::string id = AmpModel::saveWithData (ampData(), parse ("{}"), panelData(), "", "", "", "");
    ASSERT_FALSE (id.empty());
    EXPECT_EQ (treeOf (folderOf (id)), (std::vector<std::string> { "data.json", "meta.json", "template.json" }));
    EXPECT_EQ (LogCapture::instance().count ("no user-imported background image"), 1);
    EXPECT_EQ (LogCapture::instance().count ("*** fail to write icon.png"), 1);
    EXPECT_EQ (AmpModel::saveWithData (ampData(), parse ("[1]"), panelData(), "", "", "", ""), "") << "a meta that is no object";
}
