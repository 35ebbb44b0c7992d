// The application and system commands through the editor's dispatcher.

#include "CommandRig.h"

#include "ApplicationCommands.h"
#include "BuildInfo.h"
#include "ZuntAmpHelper.h"

#include "WebviewTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

namespace
{
using editortest::argumentOf;
using editortest::CommandRig;
namespace fs = std::filesystem;

TEST (ApplicationCommands, FactsAboutTheRunningPlugIn)
{
    CommandRig rig;
    struct Case
    {
        const char* command;
        std::string reply;
    };
    const Case cases[] {
        { "Native.Is64bitCpuArch", "true\n" },
        { "AudioProcessorManager.isDebug", "false\n" },
        { "AudioProcessorManager.IsStandaloneMode", "false\n" },
        { "AudioProcessorManager.AppVersion", "\"" + BuildInfo::getModuleVersion() + "\"\n" },
        { "Application.docPath", "\"" + ZuntAmpHelper::getUserFolder() + "\"\n" },
        { "AudioProcessorManager.OSVersion", "\"" + juce::SystemStats::getOperatingSystemName().toStdString() + "\"\n" },
        // Not built into this program: they answer null like any unknown name.
        { "AudioProcessorManager.IsNeedToAutoMuteInput", "null\n" },
        { "Standalone.anything", "null\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.command);
        EXPECT_EQ (rig.call (c.command), c.reply);
    }
    const Json::Value info = rig.value ("DSP.getInfo");
    EXPECT_EQ (info["run_mode"].asString(), "plugin");
    for (const char* member : { "date", "time", "revision" })
        EXPECT_TRUE (info[member].isString()) << member;
    const std::string host = rig.value ("AudioProcessorManager.HostVersion").asString();
    EXPECT_FALSE (host.empty());
    EXPECT_EQ (host.find ('/'), std::string::npos);
}

TEST (ApplicationCommands, ProcessingSwitchesAndTheApplicationModel)
{
    CommandRig rig;
    EXPECT_EQ (rig.call ("AudioProcessorManager.Deactivate"), "null\n");
    EXPECT_EQ (rig.call ("AudioProcessorManager.IsActive"), "false\n");
    rig.call ("AudioProcessorManager.Activate");
    EXPECT_EQ (rig.call ("AudioProcessorManager.IsActive"), "true\n");

    const Json::Value model = rig.value ("AppModel.serializeToJson");
    EXPECT_EQ (model, rig.processor->getAppModel().serializeToJson());
    EXPECT_TRUE (model.isMember ("project"));
    rig.scripts();
    // The argument false reads as an empty object, and the page still hears of the change.
    EXPECT_EQ (rig.call ("AppModel.deserializeJson", "false"), "null\n");
    EXPECT_EQ (rig.scripts(), std::vector<std::string> { "Native.onNativeNotify('onUpdateBottomBar')" });
}

TEST (ApplicationCommands, SystemParametersTakeOnlySupportedRatesAndOneOrTwoChannels)
{
    CommandRig rig;
    rig.processor->prepareToPlay (44100, 512);
    struct Case
    {
        int rate, channels;
        bool accepted;
    };
    const Case cases[] {
        { 48000, 2, true }, { 96000, 1, true }, { 32000, 2, true }, { 44100, 3, false }, { 88200, 0, false },
        { 22050, 2, false }, { 47999, 2, false }, { -48000, 2, false }, { 88200, 2, true },
    };
    int expectedRate = 44100;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.rate) + " Hz, " + std::to_string (c.channels));
        Json::Value argument (Json::objectValue);
        argument["sampleRate"] = c.rate;
        argument["bufferSize"] = 256;
        argument["channels"] = c.channels;
        EXPECT_EQ (rig.call ("AudioProcessorManager.SetSystemParam", Json::FastWriter().write (argument)), "null\n");
        if (c.accepted)
            expectedRate = c.rate;
        EXPECT_EQ (rig.processor->getRatePlan().chainRate, expectedRate);
    }
}

TEST (ApplicationCommands, OpenTakesOnlyWebAddressesAndTheUsersOwnFolders)
{
    CommandRig rig;
    const fs::path home = rig.home->path();
    fs::create_directories (home / "Music" / "Tones");
    std::ofstream (home / "run.sh") << "#!/bin/sh\n";
    struct Case
    {
        std::string target;
        bool opened;
    };
    const Case cases[] {
        { "https://example.com/page?x=1", true },
        { "http://example.com", true },
        { "HTTPS://EXAMPLE.COM/", true },
        { (home / "Music" / "Tones").string(), true },
        { "https://exa mple.com", false },
        { "https://", false },
        { "ftp://example.com", false },
        { "file:///etc/passwd", false },
        { "javascript:alert(1)", false },
        { "/etc", false },
        { (home / "run.sh").string(), false },
        { (home / "Music" / ".." / ".." ).string(), false },
        { (home / "missing").string(), false },
        { "Music", false },
        { "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target);
        EXPECT_EQ (rig.call ("Native.Open", Json::FastWriter().write (Json::Value (c.target))), "null\n");
        const auto requests = rig.desktop->takeRequests();
        EXPECT_EQ (! requests.empty() && requests.back() == "open " + c.target, c.opened);
    }
    // Not a text at all.
    rig.call ("Native.Open", "{\"url\":\"https://example.com\"}");
    EXPECT_NE (rig.desktop->takeRequests().back(), "open https://example.com");
}

TEST (ApplicationCommands, ThePageSetsVersionMustMatchTheBuild)
{
    struct Case
    {
        std::string installed, builtIn;
        bool matches;
    };
    const Case cases[] {
        { "abc", "abc", true }, { "abc\n", "abc", true }, { "abd", "abc", true },
        { "abb", "abc", false }, { "ab", "abc", false }, { "abc", "", false }, { "", "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.installed + " / " + c.builtIn);
        EXPECT_EQ (ApplicationCommands::resourceVersionMatches (c.installed, c.builtIn), c.matches);
    }

    CommandRig rig;
    testsupport::TemporaryFolder install;
    fs::create_directories (install.path() / "HTML");
    ZuntAmpHelper::useInstallFolder (install.path().string());
    const auto check = [&] { return rig.value ("Update.CheckResourceVersion")["rc"].asBool(); };
    EXPECT_FALSE (check());
    std::ofstream (install.path() / "HTML" / "res.id") << BuildInfo::getResourceId() << "\n";
    EXPECT_EQ (check(), ! BuildInfo::getResourceId().empty());
    std::ofstream (install.path() / "HTML" / "res.id") << "";
    EXPECT_FALSE (check());
    ZuntAmpHelper::useInstallFolder (ZUNT_BUILD_INSTALL_FOLDER);
}

TEST (ApplicationCommandsThreads, WindowsAndTheClipboardAreReachedOnTheMessageThread)
{
    CommandRig rig;
    // While a window is up, the host and the processor's timer must still reach the model.
    std::vector<bool> modelFree;
    rig.desktop->duringRequest = [&] {
        std::thread probe ([&] {
            const bool free = rig.processor->getModelMutex().try_lock();
            if (free)
                rig.processor->getModelMutex().unlock();
            modelFree.push_back (free);
        });
        probe.join();
    };
    EXPECT_EQ (rig.callFromPipeThread ("Native.Alert", "{\"message\":\"it's done\"}"), "null\n");
    EXPECT_EQ (rig.callFromPipeThread ("Event.copyToClipboard", "{\"text\":\"copied\"}"), "null\n");
    EXPECT_EQ (rig.callFromPipeThread ("Event.textFromClipboard", "{}"), "\"copied\"\n");
    // No window holds the editor.
    EXPECT_EQ (rig.callFromPipeThread ("Event.forwardJSKeycode", "{\"keycode\":65}"), "false\n");
    EXPECT_EQ (rig.desktop->takeRequests(), std::vector<std::string> { "alert it's done" });
    EXPECT_TRUE (rig.desktop->allOnMessageThread());
    EXPECT_EQ (modelFree, std::vector<bool> { true });

    webviewtest::RecordedLog log;
    rig.call ("Console.Log", "{\"message\":\"from the page\"}");
    EXPECT_TRUE (log.contains ("from the page"));
}
} // namespace
