// The amp library commands through the editor's dispatcher, on a temporary HOME whose amp library
// the processor installed from the build's page set.

#include "CommandRig.h"

#include "PanelModel.h"
#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
using editortest::argumentOf;
using editortest::CommandRig;
namespace fs = std::filesystem;

// An empty or null list gives false. The elements are expected to be plain values, since JsonCpp's
// asString throws on arrays and objects.
bool contains (const Json::Value& list, const std::string& id)
{
    return std::any_of (list.begin(), list.end(), [&] (const Json::Value& element) { return element.asString() == id; });
}

/** Everything under the folder, relative, sorted. */
std::vector<std::string> listing (const std::filesystem::path& folder)
{
    // Holds names of files and folders, not their contents, so comparing two listings shows what
    // was added, removed or renamed but not what was rewritten.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator (folder))
        names.push_back (std::filesystem::relative (entry.path(), folder).string());
    // Directory iteration has no specified order; without the sort, two listings of the same tree
    // could differ.
    std::sort (names.begin(), names.end());
    return names;
}

// The same id as kCrunchAmp in AmpCommandRig.h.
std::string crunchId() { return "5ED9D881-02B4-726C-259C-14D5DB15C008"; }
std::string leadId() { return "F6341FD9-86BD-4FF3-EC87-06A2432C3D14"; }

TEST (AmpLibraryCommands, LoadSaveAsCopyRenameMoveAndDeleteWorkOnTheLibrary)
{
    CommandRig rig;
    const Json::Value factory = rig.value ("AudioProcessorManager.GetFactoryDefaultAmps");
    // The steps below load this amp, so there is no point in going on without it.
    ASSERT_TRUE (contains (factory, crunchId()));

    // call returns the reply as JSON text with its closing newline, while value returns it parsed.
    EXPECT_EQ (rig.call ("AudioProcessorManager.LoadPreset", argumentOf ("id", crunchId())), "true\n");
    EXPECT_EQ (rig.value ("AudioProcessorManager.idOfCurrentPreset").asString(), crunchId());
    EXPECT_EQ (rig.editor->getLastLoadedAmpId(), crunchId());
    EXPECT_FALSE (rig.value ("AudioProcessorManager.CurrentAmpIsCustom").asBool());

    Json::Value saveAs (Json::objectValue);
    saveAs["name"] = "My Crunch";
    saveAs["category"] = "Crunch";
    saveAs["smallIconData"] = "";
    // SaveAsPreset takes no source id: it saves the current amp, which is why the crunch amp is
    // loaded first. The reply is the id of the new amp.
    const std::string saved = rig.value ("AudioProcessorManager.SaveAsPreset", Json::FastWriter().write (saveAs)).asString();
    ASSERT_TRUE (ZuntAmpHelper::isUuid (saved)) << saved;
    EXPECT_NE (saved, crunchId());
    EXPECT_TRUE (rig.value ("AudioProcessorManager.PresetExists", argumentOf ("id", saved)).asBool());
    EXPECT_EQ (rig.value ("AudioProcessorManager.NameOfAmp", argumentOf ("id", saved)).asString(), "My Crunch");
    EXPECT_EQ (rig.value ("AudioProcessorManager.CategoryOfAmp", argumentOf ("id", saved)).asString(), "Crunch");
    EXPECT_EQ (rig.value ("AudioProcessorManager.pathOfAmp", argumentOf ("id", saved)).asString(),
               ZuntAmpHelper::getAmpFolder (saved));
    EXPECT_TRUE (contains (rig.value ("AudioProcessorManager.GetCustomAmps"), saved));

    // The saved amp played and written over its own folder.
    ASSERT_EQ (rig.call ("AudioProcessorManager.LoadPreset", argumentOf ("id", saved)), "true\n");
    EXPECT_TRUE (rig.value ("AudioProcessorManager.CurrentAmpIsCustom").asBool());
    const std::string metaPath = ZuntAmpHelper::getAmpMetaPath (saved);
    // With the meta file removed, its return proves that SavePreset really wrote to the current
    // amp's folder.
    std::filesystem::remove (metaPath);
    EXPECT_EQ (rig.call ("AudioProcessorManager.SavePreset", argumentOf ("smallIconData", "")), "true\n");
    EXPECT_TRUE (std::filesystem::exists (metaPath));

    Json::Value copy (Json::objectValue);
    copy["id"] = saved;
    copy["toCategory"] = "Lead";
    // The reply to a copy is just true and does not name the new amp, so the copy is recognised by
    // the custom list growing by one.
    const Json::Value before = rig.value ("AudioProcessorManager.GetCustomAmps");
    EXPECT_EQ (rig.call ("AudioProcessorManager.CopyPreset", Json::FastWriter().write (copy)), "true\n");
    const Json::Value after = rig.value ("AudioProcessorManager.GetCustomAmps");
    ASSERT_EQ (after.size(), before.size() + 1);

    Json::Value rename (Json::objectValue);
    rename["id"] = saved;
    rename["name"] = "Renamed";
    EXPECT_EQ (rig.call ("AudioProcessorManager.RenamePreset", Json::FastWriter().write (rename)), "null\n");
    // RenamePreset answers null here and also when it refuses a name, as the traversal test shows,
    // so success is visible only in the name read back.
    EXPECT_EQ (rig.value ("AudioProcessorManager.NameOfAmp", argumentOf ("id", saved)).asString(), "Renamed");

    Json::Value move (Json::objectValue);
    move["id"] = saved;
    move["toCategory"] = "Lead";
    EXPECT_EQ (rig.call ("AudioProcessorManager.MovePreset", Json::FastWriter().write (move)), "true\n");
    EXPECT_EQ (rig.value ("AudioProcessorManager.CategoryOfAmp", argumentOf ("id", saved)).asString(), "Lead");
    // Without a hardware unit, a unit slot in the argument changes nothing: the category move stands.
    move["toCategory"] = "Crunch";
    // These two members stay in the argument next to the new category, so the same call carries
    // both a unit slot and a category move.
    move["model"] = 0;
    move["type"] = 1;
    EXPECT_EQ (rig.call ("AudioProcessorManager.MovePreset", Json::FastWriter().write (move)), "true\n");
    EXPECT_EQ (rig.value ("AudioProcessorManager.CategoryOfAmp", argumentOf ("id", saved)).asString(), "Crunch");

    EXPECT_EQ (rig.call ("AudioProcessorManager.DeletePreset", argumentOf ("id", saved)), "null\n");
    // The null reply does not tell success from refusal either, so the deletion is checked in
    // three places: the lookup, the folder on disk and the custom list.
    EXPECT_FALSE (rig.value ("AudioProcessorManager.PresetExists", argumentOf ("id", saved)).asBool());
    EXPECT_FALSE (std::filesystem::exists (ZuntAmpHelper::getAmpFolder (saved)));
    EXPECT_FALSE (contains (rig.value ("AudioProcessorManager.GetCustomAmps"), saved));
}

TEST (AmpLibraryCommands, FailuresAnswerTheirFailureReplies)
{
    CommandRig rig;
    struct Case
    {
        const char* command;
        // Owned strings, because argumentOf builds its text on the fly and a plain pointer to it
        // would dangle once the array is initialised.
        std::string argument, reply;
    };
    // Failure has a different form for different commands: null, false, or an object with rc
    // false. Replies are compared as text, so the line breaks and the three-space indent of the rc
    // object count as well.
    const Case cases[] {
        { "AudioProcessorManager.ImportPackFile", argumentOf ("filePath", "/no/such.pack"), "{\n   \"rc\" : false\n}\n" },
        { "AudioProcessorManager.downloadPreset", argumentOf ("data", "not an object"), "false\n" },
        { "AudioProcessorManager.pathOfAmp", argumentOf ("id", 42), "null\n" },
        // The loader cannot read a missing amp, and its error is answered null.
        { "AudioProcessorManager.LoadPreset", argumentOf ("id", "00000000-0000-0000-0000-000000000000"), "null\n" },
        { "AudioProcessorManager.CopyPreset", "{\"id\":\"" + crunchId() + "\",\"toCategory\":\"No Such\"}", "false\n" },
        { "AudioProcessorManager.ChangeAmpOrder", "{\"category\":\"Crunch\",\"from\":0,\"to\":9}", "false\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        EXPECT_EQ (rig.call (c.command, c.argument), c.reply);
    }
}

TEST (AmpLibraryCommands, DeleteWithoutAnIdDeletesTheCurrentAmpsFolder)
{
    CommandRig rig;
    ASSERT_EQ (rig.call ("AudioProcessorManager.LoadPreset", argumentOf ("id", leadId())), "true\n");
    // Checked beforehand, so that the folder's absence afterwards is the work of the command.
    ASSERT_TRUE (std::filesystem::exists (ZuntAmpHelper::getAmpFolder (leadId())));
    EXPECT_EQ (rig.call ("AudioProcessorManager.DeletePreset", argumentOf ("id", "")), "null\n");
    EXPECT_FALSE (std::filesystem::exists (ZuntAmpHelper::getAmpFolder (leadId())));
    // Another amp's folder must survive: the command may remove the current amp's folder but not
    // the library around it.
    EXPECT_TRUE (std::filesystem::exists (ZuntAmpHelper::getAmpFolder (crunchId())));
}

TEST (AmpLibraryCommands, PreviewThenStopRestoresTheAmpsJson)
{
    CommandRig rig;
    ASSERT_EQ (rig.call ("AudioProcessorManager.LoadPreset", argumentOf ("id", crunchId())), "true\n");
    // The whole amp as JSON, taken before any preview; stopping the preview must bring back
    // exactly this.
    const Json::Value before = rig.amp().serializeToJson();
    const Json::Value shared = rig.processor->getPresetManager()->getAmpData (leadId());
    ASSERT_TRUE (shared["data"].isObject());
    // Taking the scripts here drops what loading has sent, so the list compared at the end starts
    // with the previews.
    rig.scripts();

    // Not JSON: the page hears that no preview runs, and none does.
    EXPECT_EQ (rig.call ("AudioProcessorManager.PreviewPreset", "\"{not json\""), "null\n");
    EXPECT_FALSE (rig.value ("AudioProcessorManager.isPreviewingPreset").asBool());

    Json::Value data (Json::objectValue);
    data["data"] = shared["data"];
    // The command expects a JSON string that itself contains JSON. The object is written to text,
    // the text is wrapped in a string value, and the second write quotes and escapes it.
    const Json::Value text (Json::FastWriter().write (data));
    EXPECT_EQ (rig.call ("AudioProcessorManager.PreviewPreset", Json::FastWriter().write (text)), "null\n");
    EXPECT_TRUE (rig.value ("AudioProcessorManager.isPreviewingPreset").asBool());
    // The preview has to change the amp; otherwise the comparison after the stop would pass
    // without anything being restored.
    EXPECT_NE (rig.amp().serializeToJson(), before);

    EXPECT_EQ (rig.call ("AudioProcessorManager.StopPreviewPreset"), "null\n");
    EXPECT_FALSE (rig.value ("AudioProcessorManager.isPreviewingPreset").asBool());
    EXPECT_EQ (rig.amp().serializeToJson(), before);
    // A stop without a preview sends nothing.
    EXPECT_EQ (rig.call ("AudioProcessorManager.StopPreviewPreset"), "null\n");

    // The first entry answers the unreadable preview, the other two belong to the real one. The
    // final stop, with no preview running, adds nothing.
    const std::vector<std::string> expected {
        "Native.onRiffhavenPostMessage({'type':'PreviewStopped'})",
        "Native.onRiffhavenPostMessage({'type':'PreviewStarted'})",
        "Native.onRiffhavenPostMessage({'type':'PreviewStopped'})",
    };
    std::vector<std::string> posted;
    for (const auto& script : rig.scripts())
        if (script.rfind ("Native.onRiffhavenPostMessage", 0) == 0)
            posted.push_back (script);
    EXPECT_EQ (posted, expected);
}

TEST (AmpLibraryCommands, EachProcessorKeepsItsOwnPreviewAndLastLoadedAmp)
{
    CommandRig first;
    CommandRig second (false);
    // The two processors load different amps, so a last loaded id shared between them would show
    // up in one of the checks below.
    ASSERT_EQ (first.call ("AudioProcessorManager.LoadPreset", argumentOf ("id", crunchId())), "true\n");
    ASSERT_EQ (second.call ("AudioProcessorManager.LoadPreset", argumentOf ("id", leadId())), "true\n");
    EXPECT_EQ (first.editor->getLastLoadedAmpId(), crunchId());
    EXPECT_EQ (second.editor->getLastLoadedAmpId(), leadId());

    const Json::Value firstBefore = first.amp().serializeToJson();
    const Json::Value secondBefore = second.amp().serializeToJson();
    Json::Value data (Json::objectValue);
    // The previews are crossed: the first rig holds the crunch amp and previews the lead amp, the
    // second does the reverse. The data comes from the library, not from the amp being played.
    data["data"] = first.processor->getPresetManager()->getAmpData (leadId())["data"];
    const std::string preview = Json::FastWriter().write (Json::Value (Json::FastWriter().write (data)));
    first.call ("AudioProcessorManager.PreviewPreset", preview);
    data["data"] = first.processor->getPresetManager()->getAmpData (crunchId())["data"];
    second.call ("AudioProcessorManager.PreviewPreset", Json::FastWriter().write (Json::Value (Json::FastWriter().write (data))));

    // Both previews are running when the first one stops. If the saved state were shared, the
    // second preview would have replaced it, and the first rig would get the wrong amp back.
    first.call ("AudioProcessorManager.StopPreviewPreset");
    second.call ("AudioProcessorManager.StopPreviewPreset");
    EXPECT_EQ (first.amp().serializeToJson(), firstBefore);
    EXPECT_EQ (second.amp().serializeToJson(), secondBefore);
}

TEST (AmpLibraryCommands, AnAmpOfANewerFormatIsRefusedWithTheAlert)
{
    CommandRig rig;
    const std::string newer = "00000000-0000-0000-0000-0000000000AA";
    // Without copy options the files directly in the folder are copied, but not its subfolders.
    std::filesystem::copy (ZuntAmpHelper::getAmpFolder (crunchId()), ZuntAmpHelper::getAmpFolder (newer));
    Json::Value meta = ZuntAmpHelper::readMeta (ZuntAmpHelper::getAmpFolder (newer));
    // The id is made to match the new folder, so the version is the one thing that sets this amp
    // apart from a loadable one.
    meta["id"] = newer;
    meta["version"] = "9.0";
    // If this write failed, the copy would keep the version of the crunch amp and the refusal
    // would not be tested.
    ASSERT_TRUE (ZuntAmpHelper::writeJsonFile (meta, ZuntAmpHelper::getAmpMetaPath (newer)));
    rig.scripts();

    EXPECT_EQ (rig.call ("AudioProcessorManager.LoadPreset", argumentOf ("id", newer)), "null\n");
    EXPECT_NE (rig.editor->getLastLoadedAmpId(), newer);
    // The reply is null just as for a missing amp; the alert is what tells the user the reason.
    EXPECT_TRUE (rig.sent ("Native.onNativeNotify('ShowAlertMessage',{\"message\":\"The preset you are trying to load requires "
                           "newer version of Zunt.\",\"size\":\"lg\"})"));
}

TEST (AmpLibraryCommands, DownloadedAmpIsFiledAndAnnouncedWithJson)
{
    CommandRig rig;
    // A library amp plays the part of the received one, so its data is complete and just the
    // category is unusual.
    Json::Value received = rig.processor->getPresetManager()->getAmpData (crunchId());
    // A category with a quote and a backslash must not break the script.
    received["meta"]["category"] = "it's \\ \"custom\"";
    Json::Value argument (Json::objectValue);
    argument["data"] = received;
    argument["icon"] = "";
    rig.scripts();
    EXPECT_EQ (rig.call ("AudioProcessorManager.downloadPreset", Json::FastWriter().write (argument)), "true\n");
    std::string announced;
    for (const auto& script : rig.scripts())
        if (script.rfind ("Native.onNativeNotify('AmpDownloaded',", 0) == 0)
            announced = script;
    ASSERT_FALSE (announced.empty());
    const std::string prefix = "Native.onNativeNotify('AmpDownloaded',";
    Json::Value detail;
    // Cuts the script down to its second argument: the prefix goes from the front and the closing
    // parenthesis from the end. What remains must parse as JSON, which proves that the quotes and
    // the backslash were escaped properly.
    ASSERT_TRUE (Json::Reader().parse (announced.substr (prefix.size(), announced.size() - prefix.size() - 1), detail)) << announced;
    EXPECT_EQ (detail["category"].asString(), "it's \\ \"custom\"");
    // The command replies with true alone, so the announcement is where the page learns the id of
    // the filed amp.
    const std::string id = detail["id"].asString();
    EXPECT_TRUE (rig.value ("AudioProcessorManager.PresetExists", argumentOf ("id", id)).asBool());
    EXPECT_TRUE (contains (rig.value ("AudioProcessorManager.GetCustomAmps"), id));
}

TEST (AmpLibraryCommands, AnImportedPackIsListedAndThePageTold)
{
    CommandRig rig;
    const std::string folder = ZuntAmpHelper::getAmpFolder (crunchId());
    const std::string packed = "00000000-0000-0000-0000-0000000000BB";
    Json::Value record (Json::objectValue);
    // The amp is filed under this id, although the meta data packed with it is taken unchanged
    // from the crunch amp.
    record["ampId"] = packed;
    for (const auto& [member, file] : { std::pair { "ampData", "data.json" }, { "ampPanel", "template.json" }, { "ampMeta", "meta.json" } })
        ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (ZuntAmpHelper::joinPath (folder, file)), record[member]);
    // FastWriter puts the whole record on one line. That line is encoded in base64 and stands
    // between the start and end markers.
    const std::string line = Json::FastWriter().write (record);
    const fs::path pack = rig.home->path() / "amps.qmpack";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the import reads it.
    std::ofstream (pack) << "----QMPACKQMPACKSTART----\n" << base64Encode (line.data(), line.size()) << "\n----QMPACKQMPACKEND----\n";
    rig.scripts();

    EXPECT_EQ (rig.call ("AudioProcessorManager.ImportPackFile", argumentOf ("filePath", pack.string())), "{\n   \"rc\" : true\n}\n");
    EXPECT_TRUE (rig.value ("AudioProcessorManager.PresetExists", argumentOf ("id", packed)).asBool());
    EXPECT_TRUE (contains (rig.value ("AudioProcessorManager.GetCustomAmps"), packed));
    // The full list is compared: the import sends the page this one notification and no other
    // script.
    EXPECT_EQ (rig.scripts(), std::vector<std::string> { "Native.onNativeNotify('refreshCustomAmp')" });
}

TEST (AmpLibraryCommands, TraversalIdsNamesAndCategoriesAreRefusedByEveryCommand)
{
    CommandRig rig;
    ASSERT_EQ (rig.call ("AudioProcessorManager.LoadPreset", argumentOf ("id", crunchId())), "true\n");
    // A folder beside the amps folder that a "../" id would name.
    const std::filesystem::path user = ZuntAmpHelper::getUserFolder();
    std::filesystem::create_directories (user / "victim");
    // The folder gets a readable meta file, so an id that reached it would find an amp there
    // instead of failing for lack of one.
    std::ofstream (user / "victim" / "meta.json") << "{\"id\":\"victim\",\"displayName\":\"victim\"}";
    const auto userBefore = listing (user);
    const std::string indexBefore = rig.call ("AudioProcessorManager.GetCustomAmps");

    struct Case
    {
        const char* command;
        // Names the argument member that receives the bad text; the others keep valid values.
        const char* poisoned;
        const char* reply;
    };
    // The expected replies are the ordinary empty or failing answers of the commands. Commands
    // that take both an id and a name or category have a row for each.
    const Case cases[] {
        { "AudioProcessorManager.pathOfAmp", "id", "null\n" },
        { "AudioProcessorManager.NameOfAmp", "id", "\"\"\n" },
        { "AudioProcessorManager.CategoryOfAmp", "id", "\"\"\n" },
        { "AudioProcessorManager.PresetExists", "id", "false\n" },
        { "AudioProcessorManager.DataUrlOfAmpIcon", "id", "\"\"\n" },
        { "AudioProcessorManager.LoadPreset", "id", "null\n" },
        { "AudioProcessorManager.CopyPreset", "id", "false\n" },
        { "AudioProcessorManager.CopyPreset", "toCategory", "false\n" },
        { "AudioProcessorManager.SaveAsPreset", "name", "\"\"\n" },
        { "AudioProcessorManager.SaveAsPreset", "category", "\"\"\n" },
        { "AudioProcessorManager.MovePreset", "id", "false\n" },
        { "AudioProcessorManager.MovePreset", "toCategory", "false\n" },
        { "AudioProcessorManager.DeletePreset", "id", "null\n" },
        { "AudioProcessorManager.RenamePreset", "id", "null\n" },
        { "AudioProcessorManager.RenamePreset", "name", "null\n" },
        { "AudioProcessorManager.ChangeAmpOrder", "category", "false\n" },
    };
    // Covers parent steps, bare dots, a detour through a subfolder, an absolute path, a backslash
    // and a line break. With 16 rows and 7 texts this makes 112 calls on one rig.
    const char* badTexts[] { "../victim", "..", ".", "GlobalPresets/../../victim", "/etc", "a\\b", "line\nbreak" };
    for (const auto& c : cases)
        for (const char* bad : badTexts)
        {
            SCOPED_TRACE (std::string (c.command) + " " + c.poisoned + "=" + bad);
            Json::Value argument (Json::objectValue);
            argument["id"] = crunchId();
            argument["name"] = "fine name";
            argument["category"] = "Lead";
            argument["toCategory"] = "Lead";
            argument["from"] = 0;
            argument["to"] = 0;
            // Written last, over a complete and valid argument, so a refusal can be due to this
            // member alone.
            argument[c.poisoned] = bad;
            EXPECT_EQ (rig.call (c.command, Json::FastWriter().write (argument)), c.reply);
        }
    // Deleting and renaming answer null in any case, so the replies prove little for them. The
    // unchanged tree shows that no call created or removed a file, and the unchanged custom list
    // backs this up.
    EXPECT_EQ (listing (user), userBefore);
    EXPECT_EQ (rig.call ("AudioProcessorManager.GetCustomAmps"), indexBefore);
    // The refused loads must also leave the amp that was loaded at the start in place.
    EXPECT_EQ (rig.value ("AudioProcessorManager.idOfCurrentPreset").asString(), crunchId());
}
} // namespace
