// The update commands against a loopback update server: the manifest check, and the download
// through a fake launcher into a temporary HOME's documents folder.

#include "InstallerDownloader.h"
#include "LoopbackServer.h"
#include "NetworkTestSupport.h"
#include "UpdateCommands.h"
#include "UpdateDownloadThread.h"

#include "TemporaryFolder.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace std::chrono_literals;
using nettest::LoopbackServer;
using nettest::Reply;
using nettest::Request;

const char* const kManifestPath = "/zunt/linux/x64/latest";
// SHA-256 of "abc" (FIPS 180-2, appendix B.1).
const char* const kAbcSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

Json::Value call (const std::string& name)
{
    static const UpdateCommands commands;
    const Json::Value argument;
    Json::Value result;
    NativeContext context { nullptr, nullptr, nullptr, name, argument, result };
    commands.handle (context);
    return result;
}

std::string manifest (const std::string& version, const std::string& url = "", const std::string& sha256 = kAbcSha256, int size = 3)
{
    Json::Value value (Json::objectValue);
    value["version"] = version;
    value["url"] = url;
    value["sha256"] = sha256;
    value["size"] = size;
    return Json::FastWriter().write (value);
}

/** The update server: the manifest under the plug-in's path, whatever files the test adds. */
struct UpdateServer
{
    explicit UpdateServer (std::function<Reply (const Request&)> handler)
        : server (std::move (handler)), settings (nettest::quickSettings()), scope ((settings.updateBaseUrl = server.baseUrl(), settings))
    {
    }
    LoopbackServer server;
    NetworkSettings settings;
    nettest::ScopedNetworkSettings scope;
};

TEST (UpdateCheck, ComparesTheManifestVersionWithThisBuilds)
{
    struct Case
    {
        const char* version;
        bool available;
    };
    for (const Case c : { Case { "1.0.2", false }, Case { "1.0.3", true }, Case { "1.1.0", true }, Case { "2.0.0", true },
                          Case { "1.0.1", false }, Case { "1.0.10", true }, Case { "0.9.9", false } })
    {
        SCOPED_TRACE (c.version);
        UpdateServer update ([&] (const Request& request) {
            return request.path == kManifestPath ? Reply { 200, manifest (c.version, "https://files.invalid/Setup.deb") } : Reply { 404, "" };
        });
        const Json::Value reply = call ("Update.Check");
        EXPECT_TRUE (reply["rc"].asBool());
        EXPECT_EQ (reply["error"].asString(), "");
        EXPECT_EQ (reply["version"].asString(), c.version);
        EXPECT_EQ (reply["url"].asString(), "https://files.invalid/Setup.deb");
        EXPECT_EQ (reply["update_available"].asBool(), c.available);
        ASSERT_EQ (update.server.requests().size(), 1u);
        EXPECT_EQ (update.server.requests()[0].method, "GET");
    }
}

TEST (UpdateCheck, ABodyThatIsNoManifestOffersNoUpdate)
{
    struct Case
    {
        const char* label;
        Reply reply;
    };
    const Case cases[] {
        { "not JSON", Reply { 200, "<html>maintenance</html>", "text/html" } },
        { "JSON but no object", Reply { 200, "[\"2.0.0\"]" } },
        { "an error page that looks like a manifest", Reply { 503, manifest ("9.9.9") } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        UpdateServer update ([&] (const Request&) { return c.reply; });
        const Json::Value reply = call ("Update.Check");
        EXPECT_TRUE (reply["rc"].asBool());
        EXPECT_EQ (reply["version"].asString(), "");
        EXPECT_EQ (reply["url"].asString(), "");
        EXPECT_FALSE (reply["update_available"].asBool());
    }
}

TEST (UpdateCheck, AStalledServerEndsTheCheckAtTheTimeOut)
{
    UpdateServer update ([] (const Request&) {
        Reply reply;
        reply.stall = true;
        return reply;
    });
    update.settings.http.totalTimeout = nettest::kStallTimeout;
    NetworkSettings::replace (update.settings);
    const Json::Value reply = call ("Update.Check");
    EXPECT_FALSE (reply["rc"].asBool());
    EXPECT_NE (reply["error"].asString().find ("imed out"), std::string::npos) << reply["error"].asString();
    EXPECT_FALSE (reply.isMember ("update_available"));
}

TEST (UpdateDownload, InstallerNamesAreOneSafeComponent)
{
    struct Case
    {
        const char* url;
        const char* name;
    };
    const Case cases[] {
        { "https://h.invalid/f/ZuntSetup-1.4.2.deb", "ZuntSetup-1.4.2.deb" },
        { "https://h.invalid/f/Setup.deb?token=a/b#part", "Setup.deb" },
        { "https://h.invalid/f/..", "" },
        { "https://h.invalid/f/..%2F..%2Fbashrc", "_2F.._2Fbashrc" },
        { "https://h.invalid/f/.hidden", "hidden" },
        { "https://h.invalid/f/a b;rm -rf $HOME.sh", "a_b_rm_-rf__HOME.sh" },
        { "https://h.invalid/f/", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (UpdateDownloadThread::installerNameOf (c.url), c.name) << c.url;
}

/** A temporary HOME with a documents folder and a launcher that records what it was asked to open. */
struct DownloadRig
{
    DownloadRig() : home ("HOME", root.path().string())
    {
        documents = juce::File (root.path().string()).getChildFile ("Documents");
        documents.createDirectory();
        launcher = juce::File (root.path().string()).getChildFile ("fake-launcher");
        launcher.replaceWithText ("#!/bin/sh\nprintf '%s' \"$1\" > \"$1.opened\"\n", false, false, "\n");
        launcher.setExecutePermission (true);
    }

    /** Polls getProgress until the download has ended (bounded, not timed). */
    Json::Value finished()
    {
        Json::Value reply = call ("Update.getProgress");
        for (int i = 0; i < 2000 && reply["rc"].asBool(); ++i)
        {
            std::this_thread::sleep_for (5ms);
            reply = call ("Update.getProgress");
        }
        return reply;
    }

    testsupport::TemporaryFolder root;
    testsupport::ScopedEnvironmentVariable home;
    juce::File documents;
    juce::File launcher;
};

TEST (UpdateDownloadThreads, ReportsProgressThenMovesAndStartsTheInstaller)
{
    DownloadRig rig;
    const std::string body (3, 'x');
    nettest::Gate gate;
    UpdateServer update ([&] (const Request& request) {
        if (request.path == kManifestPath)
            return Reply { 200, manifest ("1.4.2", "http://" + request.header ("Host") + "/files/ZuntSetup.deb") };
        Reply reply { 200, "abc", "application/octet-stream" };
        reply.holdAfter = 2;
        reply.hold = [&] { gate.waitOpen(); };
        return reply;
    });
    update.settings.installerLauncher = rig.launcher.getFullPathName().toStdString();
    NetworkSettings::replace (update.settings);

    ASSERT_TRUE (call ("Update.Download")["rc"].asBool());
    Json::Value progress = call ("Update.getProgress");
    for (int i = 0; i < 2000 && progress["now"].asDouble() < 2; ++i)
    {
        std::this_thread::sleep_for (5ms);
        progress = call ("Update.getProgress");
    }
    // Held after two of three bytes: the page sees the counts while the thread runs.
    EXPECT_TRUE (progress["rc"].asBool());
    EXPECT_EQ (progress["total"].asDouble(), 3.0);
    EXPECT_EQ (progress["now"].asDouble(), 2.0);
    // A second start while one runs is refused and leaves the first alone.
    EXPECT_FALSE (call ("Update.Download")["rc"].asBool());
    gate.open();

    const Json::Value reply = rig.finished();
    const juce::File installer = rig.documents.getChildFile ("ZuntSetup.deb");
    EXPECT_FALSE (reply["rc"].asBool());
    EXPECT_TRUE (reply["move_ok"].asBool());
    EXPECT_TRUE (reply["allok"].asBool());
    EXPECT_EQ (reply["error"].asString(), "");
    EXPECT_EQ (reply["dst"].asString(), installer.getFullPathName().toStdString());
    EXPECT_EQ (installer.loadFileAsString(), "abc");
    const juce::File opened (installer.getFullPathName() + ".opened");
    for (int i = 0; i < 2000 && ! opened.existsAsFile(); ++i)
        std::this_thread::sleep_for (5ms);
    EXPECT_EQ (opened.loadFileAsString(), installer.getFullPathName());
    // One manifest and one installer: the refused start fetched nothing.
    EXPECT_EQ (update.server.requests().size(), 2u);
}

TEST (UpdateDownloadThreads, AnInstallerThatIsNotTheManifestsIsNeverStarted)
{
    struct Case
    {
        const char* label;
        Reply installer;
        int size;
        std::string expectedError;
    };
    const Case cases[] {
        { "tampered content", Reply { 200, "abd", "application/octet-stream" }, 3, "the installer's SHA-256 differs from the manifest's" },
        { "cut short", Reply { 200, "ab", "application/octet-stream" }, 3, "the installer's size differs from the manifest's" },
        { "an error page", Reply { 404, "abc", "text/html" }, 3, "HTTP status 404" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        DownloadRig rig;
        UpdateServer update ([&] (const Request& request) {
            return request.path == kManifestPath ? Reply { 200, manifest ("1.4.2", "http://" + request.header ("Host") + "/files/ZuntSetup.deb", kAbcSha256, c.size) }
                                                 : c.installer;
        });
        update.settings.installerLauncher = rig.launcher.getFullPathName().toStdString();
        NetworkSettings::replace (update.settings);

        ASSERT_TRUE (call ("Update.Download")["rc"].asBool());
        const Json::Value reply = rig.finished();
        EXPECT_FALSE (reply["move_ok"].asBool());
        EXPECT_FALSE (reply["allok"].asBool());
        EXPECT_EQ (reply["error"].asString(), c.expectedError);
        EXPECT_FALSE (rig.documents.getChildFile ("ZuntSetup.deb").exists());
        EXPECT_EQ (rig.documents.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    }
}

TEST (UpdateDownloadThreads, AStalledDownloadLeavesThePageAnsweringUntilItsTimeOut)
{
    DownloadRig rig;
    UpdateServer update ([&] (const Request& request) {
        if (request.path == kManifestPath)
            return Reply { 200, manifest ("2.0.0", "http://" + request.header ("Host") + "/files/ZuntSetup.deb") };
        Reply reply;
        reply.stall = true;
        return reply;
    });
    update.settings.download.totalTimeout = nettest::kStallTimeout;
    NetworkSettings::replace (update.settings);
    ASSERT_TRUE (call ("Update.Download")["rc"].asBool());
    // While it stalls the page is answered, and the running download is reported as such.
    const Json::Value running = call ("Update.getProgress");
    EXPECT_TRUE (running["rc"].asBool());
    EXPECT_EQ (running["now"].asDouble(), 0.0);
    const Json::Value reply = rig.finished();
    EXPECT_FALSE (reply["rc"].asBool());
    EXPECT_FALSE (reply["move_ok"].asBool());
    EXPECT_NE (reply["error"].asString().find ("imed out"), std::string::npos) << reply["error"].asString();
}

TEST (UpdateDownloadThreads, AnAbandonedDownloadGivesUpAtOnce)
{
    DownloadRig rig;
    LoopbackServer server ([] (const Request&) {
        Reply reply (200, std::string (64, 'x'), "application/octet-stream");
        reply.stall = true;
        return reply;
    });
    // Time-outs far beyond the test's life: only abandoning can end it.
    const auto downloader = std::make_shared<InstallerDownloader> (HttpSettings { 2000ms, 3600000ms, {} }, 64, kAbcSha256);
    UpdateDownloadThread thread (server.baseUrl() + "/files/ZuntSetup.deb", rig.root / "download.tmp",
                                 UpdateDownloadThread::Setup { downloader, rig.documents, [] (const juce::File&) { return true; } });
    thread.begin();
    for (int i = 0; i < 2000 && server.requests().empty(); ++i)
        std::this_thread::sleep_for (5ms);
    ASSERT_EQ (server.requests().size(), 1u);
    downloader->abandon();
    for (int i = 0; i < 2000 && ! thread.isDone(); ++i)
        std::this_thread::sleep_for (5ms);
    ASSERT_TRUE (thread.isDone());
    bool moved = true;
    std::string error;
    EXPECT_FALSE (thread.getResult (moved, error));
    EXPECT_FALSE (moved);
    EXPECT_NE (error.find ("abort"), std::string::npos) << error;
}

TEST (UpdateDownloadThreads, NoDownloadStartsWithoutANewerManifest)
{
    struct Case
    {
        const char* label;
        std::string manifestBody;
    };
    const Case cases[] {
        { "same version", manifest ("1.0.2", "http://127.0.0.1:1/Setup.deb") },
        { "no size", R"({"version":"2.0.0","url":"http://127.0.0.1:1/Setup.deb","sha256":"00"})" },
        { "not JSON", "oops" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        DownloadRig rig;
        UpdateServer update ([&] (const Request&) { return Reply { 200, c.manifestBody }; });
        EXPECT_FALSE (call ("Update.Download")["rc"].asBool());
        EXPECT_EQ (update.server.requests().size(), 1u);
    }
}
} // namespace
