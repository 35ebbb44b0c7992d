// The settings menu commands: the page set's menu with the user's stored values merged in.

#include "CommandRig.h"

#include "SettingsModel.h"
#include "ZuntAmpHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace
{
using editortest::CommandRig;
namespace fs = std::filesystem;

/** A page set of its own holding only the settings menu, pinned while it lives. */
struct MenuInstallation
{
    // The temporary stream closes at the end of its statement, so the menu is complete on disk
    // before the helper is pointed at this folder.
    explicit MenuInstallation (const std::string& menu)
    {
        fs::create_directories (folder.path() / "HTML" / "Config");
        std::ofstream (folder.path() / "HTML" / "Config" / "settingsMenu.json") << menu;
        ZuntAmpHelper::useInstallFolder (folder.path().string());
    }
    // The destructor body runs before the folder member is destroyed, so the helper has already
    // left this folder when it goes.
    ~MenuInstallation() { ZuntAmpHelper::useInstallFolder (ZUNT_BUILD_INSTALL_FOLDER); }

    testsupport::TemporaryFolder folder;
};

// The items cover a text with choices, a plain text and a number, and a second page shows that
// stored keys carry the page name, as in Dev Settings.PaymentMode.
const char* const kMenu = R"({
  "Settings": { "items": [
     { "name": "Latency", "value": "Auto Detect", "choices": ["Auto Detect", "Low"] },
     { "name": "Knob Gesture", "value": "Circular" },
     { "name": "Input Channel", "value": 1 } ] },
  "Dev Settings": { "items": [ { "name": "PaymentMode", "value": "Production" } ] }
})";

// Holds one flat object whose keys join page and item with a dot, such as Settings.Latency.
std::string storedFile() { return ZuntAmpHelper::joinPath (ZuntAmpHelper::getUserFolder(), "settings.json"); }

TEST (SettingsCommands, StoredValuesAreMergedIntoTheMenuAndEmptyOnesLeaveTheDefault)
{
    CommandRig rig;
    MenuInstallation installation (kMenu);
    // The four members cover a text that replaces the default, an empty text, a number that must
    // stay a number, and a path the menu does not have.
    std::ofstream (storedFile()) << R"({"Settings.Latency": "Low", "Settings.Knob Gesture": "", "Settings.Input Channel": 2,
                                        "Nowhere.Item": "ignored"})";
    const Json::Value reply = rig.value ("AudioProcessorManager.GetSysSettings");
    const Json::Value& items = reply["Settings"]["items"];
    EXPECT_EQ (items[0]["value"], Json::Value ("Low"));
    EXPECT_EQ (items[0]["choices"].size(), 2u);
    EXPECT_EQ (items[1]["value"], Json::Value ("Circular"));
    EXPECT_EQ (items[2]["value"], Json::Value (2));
    EXPECT_FALSE (reply.isMember ("Nowhere"));
    // The settings model took the menu's own values.
    EXPECT_EQ (rig.processor->getAppModel().project()->settings()->getString ("Latency"), "Auto Detect");
}

TEST (SettingsCommands, SavingStoresOneMemberPerValueAndAllEmptyStoresNull)
{
    CommandRig rig;
    MenuInstallation installation (kMenu);
    Json::Value menu;
    ASSERT_TRUE (ZuntAmpHelper::parseJson (kMenu, menu));
    menu["Settings"]["items"][0]["value"] = "Low";
    menu["Settings"]["items"][1]["value"] = "";
    // The argument is the whole menu with its edited values, not a list of changes. Of its four
    // items the empty Knob Gesture gets no member, so three are stored.
    EXPECT_EQ (rig.call ("AudioProcessorManager.SaveSettings", Json::FastWriter().write (menu)), "null\n");
    Json::Value stored;
    ASSERT_TRUE (ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (storedFile()), stored));
    Json::Value expected (Json::objectValue);
    expected["Settings.Latency"] = "Low";
    expected["Settings.Input Channel"] = 1;
    expected["Dev Settings.PaymentMode"] = "Production";
    EXPECT_EQ (stored, expected);
    EXPECT_EQ (rig.value ("AudioProcessorManager.GetSysSettings")["Settings"]["items"][0]["value"], Json::Value ("Low"));

    // Both loops reach into menu by reference, so the assignments change the document that is sent
    // next.
    for (auto& page : { "Settings", "Dev Settings" })
        for (auto& item : menu[page]["items"])
            item["value"] = "";
    rig.call ("AudioProcessorManager.SaveSettings", Json::FastWriter().write (menu));
    // The stored text ends in a carriage return and a line feed, while the command's reply ends in
    // a line feed alone. A stored null has no members to merge, so the next reply shows the menu's
    // own Auto Detect.
    EXPECT_EQ (ZuntAmpHelper::readFile (storedFile()), "null\r\n");
    EXPECT_EQ (rig.value ("AudioProcessorManager.GetSysSettings")["Settings"]["items"][0]["value"], Json::Value ("Auto Detect"));
}

TEST (SettingsCommands, ThePaymentModeItemChoosesTheStagingServers)
{
    CommandRig rig;
    MenuInstallation installation (kMenu);
    // The reference answer, taken before this test stores a mode, while the menu's own value is
    // Production.
    const Json::Value production = rig.value ("Payment.getServerUrls");
    struct Case
    {
        const char* stored;
        bool staging;
    };
    // Staging comes before and after Production, so the mode has to change in both directions. The
    // unreadable text follows a staging case on purpose: it must lead back to production and not
    // keep the last mode.
    const Case cases[] {
        { R"({"Dev Settings.PaymentMode": "Staging"})", true },
        { R"({"Dev Settings.PaymentMode": "Production"})", false },
        { R"({"Dev Settings.PaymentMode": "Staging"})", true },
        { "not json", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.stored);
        std::ofstream (storedFile()) << c.stored;
        // The reply is dropped. The call is made so that the newly written file is read before the
        // mode is checked.
        rig.call ("AudioProcessorManager.GetSysSettings");
        EXPECT_EQ (rig.editor->usesStagingServers(), c.staging);
        // Both sides are booleans: production must give the same reply as the reference, staging a
        // different one.
        EXPECT_EQ (rig.value ("Payment.getServerUrls") == production, ! c.staging);
    }
    // The last case left production in force, so a different answer after this call comes from the
    // call itself.
    const Json::Value staging = rig.value ("Payment.setStagingMode", "true");
    EXPECT_TRUE (staging.isNull());
    EXPECT_NE (rig.value ("Payment.getServerUrls"), production);
    // With position 0, rfind can match at the start alone, so a result of 0 means that the address
    // begins with the prefix.
    for (const char* member : { "api", "store", "riffhaven" })
        EXPECT_EQ (production[member].asString().rfind ("https://", 0), 0u) << member;
}
} // namespace

// The shipped menu offers each setting the model reads, its default among its options and equal
// to the model's own default, so a first start shows what the program runs with.
TEST (SettingsCommands, TheShippedMenuOffersTheModelsSettingsWithItsDefaults)
{
    CommandRig rig;
    const Json::Value reply = rig.value ("AudioProcessorManager.GetSysSettings");
    const Json::Value& items = reply["Settings"]["items"];
    ASSERT_TRUE (items.isArray()) << reply.toStyledString();
    // A model on its own, reset without a processor or a menu, so its values are the program's
    // defaults and not ones taken from the file under test.
    SettingsModel defaults;
    defaults.reset();
    for (const char* name : { "Input Channel", "Knob Gesture", "Latency" })
    {
        SCOPED_TRACE (name);
        const auto item = std::find_if (items.begin(), items.end(), [&] (const Json::Value& i) { return i["name"] == Json::Value (name); });
        // This has to stop the test, because the iterator is dereferenced below.
        ASSERT_NE (item, items.end());
        // Compared as text, so a number in the menu can match the string the model returns.
        EXPECT_EQ ((*item)["value"].asString(), defaults.getString (name));
        // The search compares JSON values, so the type counts too: a default of 1 is not found
        // among options that hold the text "1".
        const Json::Value& options = (*item)["options"];
        EXPECT_NE (std::find (options.begin(), options.end(), (*item)["value"]), options.end());
    }
}
