// Backups of the unit's 25 cached presets through the page's commands: the preset store's
// warehouse in the rig's temporary HOME, the restore uploaded to the fake unit.

#include "UnitEditorRig.h"

#include "RemotePresetCommands.h"
#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace unitlinktest
{
namespace
{
    /** Gives every cached preset a real PNG-like icon of its own bytes (a zero byte included). */
    void giveIcons (DeviceContext& context)
    {
        // ASSERT_TRUE in here returns from this helper only; the calling test goes on, though it
        // is marked as failed.
        for (int i = 0; i < DeviceContext::kPresetCount; ++i)
        {
            Json::Value preset = context.getPreset (i);
            // The last two bytes tell the presets apart: preset 7 gets 0x07 and 0xF8 (255 - 7 =
            // 248). The zero byte shows whether an icon is ever cut off as a C string.
            const uint8_t bytes[] = { 0x89, 'P', 'N', 'G', 0x00, uint8_t (i), uint8_t (255 - i) };
            preset["icon"] = std::string (ZuntAmpHelper::kPngDataUrlPrefix) + base64Encode (bytes, sizeof (bytes));
            ASSERT_TRUE (context.setPreset (i, preset));
        }
    }

    // Call this only while a rig exists, since the folder lies in the temporary HOME that the rig
    // provides.
    std::string warehouse() { return ZuntAmpHelper::getWarehouseFolder ("W4"); }

    /** The cache as JSON text: a number read back from a file may change its JSON kind (an
        unsigned becomes an int) but never its text. */
    std::string cacheOf (DeviceContext& context)
    {
        // The array keeps the slot order, so two presets that changed places would give a
        // different text.
        Json::Value all (Json::arrayValue);
        for (const Json::Value& preset : context.getPresets())
            all.append (preset);
        return all.toStyledString();
    }
} // namespace

TEST (RemoteBackups, BackupClearAndRestoreGiveBackTheSamePresetsAndIcons)
{
    UnitEditorRig rig;
    DeviceContext& context = *rig.contextRig.context;
    giveIcons (context);
    // Taken after the icons are set, so the comparison after the restore covers them as well.
    const std::string before = cacheOf (context);

    // Two backups of the same presets show that the list keeps the order of creation and that each
    // gets an id of its own.
    EXPECT_EQ (rig.call ("Remote.BackupAllPresets", R"({"name":"Gig"})"), Json::Value (true));
    EXPECT_EQ (rig.call ("Remote.BackupAllPresets", R"({"name":"Rehearsal"})"), Json::Value (true));
    const Json::Value list = rig.call ("Remote.GetAllBackupPresets");
    ASSERT_EQ (list.size(), 2u);
    EXPECT_EQ (list[0]["name"].asString(), "Gig");
    EXPECT_EQ (list[1]["name"].asString(), "Rehearsal");
    EXPECT_NE (list[0]["id"], list[1]["id"]);
    EXPECT_TRUE (ZuntAmpHelper::isUuid (list[0]["id"].asString()));
    const std::string id = list[0]["id"].asString();
    // A backup is a folder named by its id, with one subfolder for each slot number.
    const std::string slot7 = ZuntAmpHelper::joinPath (ZuntAmpHelper::joinPath (warehouse(), id), "7");
    std::string icon;
    ASSERT_TRUE (ZuntAmpHelper::readTextFile (ZuntAmpHelper::joinPath (slot7, "icon.png"), icon));
    // The length 7 is given because the text holds a zero byte; without it the string would end
    // after the four bytes of \x89PNG.
    EXPECT_EQ (icon, std::string ("\x89PNG\0\x07\xF8", 7));

    // Clear the cache: every preset renamed and iconless.
    for (int i = 0; i < DeviceContext::kPresetCount; ++i)
    {
        // This changes a copy, and only setPreset puts it into the cache. With names and icons
        // gone, the cache can match the earlier text again only if the restore brought both back.
        Json::Value preset = context.getPreset (i);
        preset["meta"]["displayName"] = "gone";
        preset["icon"] = "";
        context.setPreset (i, preset);
    }
    rig.scripts();
    EXPECT_EQ (rig.call ("Remote.RestoreBackupPresets", "{\"id\":\"" + id + "\"}"), Json::Value (true));
    // The cache must be complete as soon as the command returns, before the test waits for any
    // progress event.
    EXPECT_EQ (cacheOf (context), before);
    const auto progress = rig.awaitEvent ("Remote.RestorePresetsProgress");
    ASSERT_FALSE (progress.empty());
    // Progress can arrive in several batches, so they are gathered until the last value is 100 or
    // -1. Stopping at -1 lets a failed upload reach the check for 100 below and fail there, and a
    // wait that yields nothing ends the test rather than looping on.
    std::vector<Json::Value> all = progress;
    while (all.back().asInt() != 100 && all.back().asInt() != -1)
    {
        const auto more = rig.awaitEvent ("Remote.RestorePresetsProgress");
        ASSERT_FALSE (more.empty());
        all.insert (all.end(), more.begin(), more.end());
    }
    EXPECT_EQ (all.back().asInt(), 100);
    // Unit messages must be enabled again once the restore has ended.
    EXPECT_TRUE (rig.side().areUnitMessagesEnabled());
    // The unit itself must hold the names p0 to p24, not the "gone" that was put into the cache.
    for (int i = 0; i < DeviceContext::kPresetCount; ++i)
        EXPECT_EQ (rig.unitPresetName (i), "p" + std::to_string (i));
}

TEST (RemoteBackups, RefusedIdsAndMissingBackupsChangeNothing)
{
    UnitEditorRig rig;
    DeviceContext& context = *rig.contextRig.context;
    giveIcons (context);
    EXPECT_EQ (rig.call ("Remote.BackupAllPresets", R"({"name":"Only"})"), Json::Value (true));
    const std::string id = rig.call ("Remote.GetAllBackupPresets")[0]["id"].asString();
    const std::string before = cacheOf (context);
    // Used as a path below the warehouse, ".." would name its parent and an empty id the warehouse
    // itself, so a delete that trusted the id could remove far more than one backup. "unknown" is
    // a harmless name that no backup has.
    for (const char* refused : { "../W4", "..", "", "unknown" })
    {
        SCOPED_TRACE (refused);
        const std::string argument = std::string (R"({"id":")") + refused + "\"}";
        EXPECT_EQ (rig.call ("Remote.RestoreBackupPresets", argument), Json::Value (false));
        EXPECT_EQ (rig.call ("Remote.DeleteBackupPresets", argument), Json::Value (false));
        // A refused restore must not leave the unit's messages switched off.
        EXPECT_TRUE (rig.side().areUnitMessagesEnabled());
    }
    // None of the refused deletes may have removed the warehouse folder.
    EXPECT_TRUE (ZuntAmpHelper::isFolder (warehouse()));

    // A listed backup whose folder went restores nothing.
    std::filesystem::remove_all (ZuntAmpHelper::joinPath (warehouse(), id));
    // The id is still in the index, so this refusal comes from the lost folder, and it must come
    // before the cache is touched.
    EXPECT_EQ (rig.call ("Remote.RestoreBackupPresets", "{\"id\":\"" + id + "\"}"), Json::Value (false));
    EXPECT_EQ (cacheOf (context), before);

    // Deleting the only backup leaves null; the next backup starts a new list.
    EXPECT_EQ (rig.call ("Remote.DeleteBackupPresets", "{\"id\":\"" + id + "\"}"), Json::Value (true));
    EXPECT_TRUE (rig.call ("Remote.GetAllBackupPresets").isNull());
    EXPECT_EQ (rig.call ("Remote.BackupAllPresets", R"({"name":"Again"})"), Json::Value (true));
    EXPECT_EQ (rig.call ("Remote.GetAllBackupPresets").size(), 1u);
}

TEST (RemoteBackups, AnUnreadableIndexIsMovedAsideAndShortIconsWriteNoFile)
{
    UnitEditorRig rig;
    // No backup has been made in this HOME yet, so the folder has to be created before the index
    // can be written into it.
    ASSERT_TRUE (ZuntAmpHelper::createFolder (warehouse()));
    const std::string index = ZuntAmpHelper::joinPath (warehouse(), "warehouse.json");
    const std::string text = "[{\"id\": not json";
    ASSERT_TRUE (ZuntAmpHelper::writeBinaryFile (text.data(), text.size(), index));
    // An index that cannot be parsed reads as null, the same reply as when no backups are left.
    EXPECT_TRUE (rig.call ("Remote.GetAllBackupPresets").isNull());

    EXPECT_EQ (rig.call ("Remote.BackupAllPresets", R"({"name":"After"})"), Json::Value (true));
    const Json::Value list = rig.call ("Remote.GetAllBackupPresets");
    ASSERT_EQ (list.size(), 1u);
    // The prefix ends in a dot, so the new index "warehouse.json" is not counted, only names that
    // continue after it. Exactly one such file with the old text means that the broken index was
    // kept and not overwritten.
    int asideFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator (warehouse()))
        if (entry.path().filename().string().rfind ("warehouse.json.", 0) == 0)
        {
            ++asideFiles;
            EXPECT_EQ (ZuntAmpHelper::readFile (entry.path().string()), text);
        }
    EXPECT_EQ (asideFiles, 1);
    // The rig's cache holds stand-in icons, not data URLs: no icon file is made of them.
    const std::string slot0 = ZuntAmpHelper::joinPath (ZuntAmpHelper::joinPath (warehouse(), list[0]["id"].asString()), "0");
    // The data file proves that the slot was written, so the missing icon below is not just a
    // missing slot.
    EXPECT_TRUE (ZuntAmpHelper::exists (ZuntAmpHelper::joinPath (slot0, "data.json")));
    EXPECT_FALSE (ZuntAmpHelper::exists (ZuntAmpHelper::joinPath (slot0, "icon.png")));
}

TEST (RemoteBackups, WithoutAUnitNothingIsWritten)
{
    UnitEditorRig rig;
    rig.access->present = false;
    EXPECT_EQ (rig.call ("Remote.BackupAllPresets", R"({"name":"x"})"), Json::Value (false));
    // Without a unit the list is an empty array, while with a unit and no backups it is null.
    EXPECT_EQ (rig.call ("Remote.GetAllBackupPresets"), Json::Value (Json::arrayValue));
    EXPECT_EQ (rig.call ("Remote.DeleteBackupPresets", R"({"id":"x"})"), Json::Value (false));
    EXPECT_EQ (rig.call ("Remote.RestoreBackupPresets", R"({"id":"x"})"), Json::Value (false));
    // The refused backup must not leave an index behind either.
    EXPECT_FALSE (ZuntAmpHelper::exists (ZuntAmpHelper::joinPath (warehouse(), "warehouse.json")));
}

// Each byte gives two digits, so the eight bytes make 16 characters: 0x01 keeps its leading zero
// as "01" and 0x00 becomes "00".
TEST (RemoteBackups, BackupKeyIsTheUnitIdInUpperCaseHex)
{
    EXPECT_EQ (RemotePresetCommands::formatUnitId ({ 0x01, 0xA2, 0x00, 0xFF, 0x10, 0x20, 0x30, 0x40 }), "01A200FF10203040");
}
} // namespace unitlinktest
