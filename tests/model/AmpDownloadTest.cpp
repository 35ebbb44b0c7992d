/*
 * Runs file downloads against a small HTTP server on the loopback interface, so no outside network
 * is needed. The fixture sets up the replies and tight limits, and the tests fetch to one fixed
 * target and then compare the whole folder, which exposes leftover partial files as well as wrong
 * content. The last test takes the same path through saving an amp, where a failed background
 * download must not stop the amp from being made.
 */
#include "AmpFolderSupport.h"
#include "LoopbackHttpServer.h"
#include "UserDataSupport.h"

#include "HttpFileDownload.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace modeltest;
namespace fs = std::filesystem;

namespace
{
// 5008 bytes in all: below the fixture's limit of 10000 but above the 2000 that one test sets.
const std::string kImage = std::string ("\x89PNG\r\n\x1a\n", 8) + std::string (5000, 'p');

struct Downloads : ::testing::Test
{
    ScopedUserData data;
    LoopbackHttpServer server;
    HttpDownloadLimits limits;

    void SetUp() override
    {
        fs::create_directories (folder());
        using Reply = LoopbackHttpServer::Reply;
        server.route ("/image.png", Reply::of (200, kImage));
        server.route ("/moved.png", Reply::of (302, "", "Location: /image.png\r\n"));
        // A redirect from HTTP to a local file, which must not be followed.
        server.route ("/to-a-file.png", Reply::of (302, "", "Location: file:///etc/hostname\r\n"));
        server.route ("/missing.png", Reply::of (404, "<html>not found</html>"));
        server.route ("/empty.png", Reply::of (200, ""));
        server.route ("/large.png", Reply::of (200, std::string (3000, 'x')));
        server.route ("/stall.png", Reply::stalling (kImage, 100));
        // Short limits keep the stalled transfer from holding up the test run; the total time
        // covers the whole transfer.
        limits.connectSeconds = 2;
        limits.totalSeconds = 1;
        limits.maxBytes = 10000;
    }

    fs::path folder() const { return data.user() / "download"; }
    std::string target() const { return (folder() / "background.png").string(); }

    // Reads the limits at the time of the call, so a test can change them beforehand.
    bool fetch (const std::string& url, std::string& error) { return HttpFileDownload::toFile (url, target(), limits, error); }
};
} // namespace

TEST_F (Downloads, AnOkReplyBecomesTheFileAndARedirectIsFollowed)
{
    std::string error;
    ASSERT_TRUE (fetch (server.url ("/image.png"), error)) << error;
    EXPECT_EQ (readBytes (target()), kImage);
    // Removed so that the second check cannot pass on the file left by the first download.
    fs::remove (target());
    ASSERT_TRUE (fetch (server.url ("/moved.png"), error)) << error;
    EXPECT_EQ (readBytes (target()), kImage);
    // The target is the sole entry, so no temporary file is left beside it.
    EXPECT_EQ (treeOf (folder()), (std::vector<std::string> { "background.png" }));
}

TEST_F (Downloads, AFailedReplyLeavesNoFileAndAnOldFileAsItWas)
{
    struct Row
    {
        const char* path;
        const char* reason;
    };
    // Each reason must occur in the error text. The empty one for the file redirect is found in
    // any text, so that row asks just for the failure itself.
    const Row table[] { { "/missing.png", "HTTP status 404" }, { "/empty.png", "empty" }, { "/to-a-file.png", "" }, { "/unrouted", "404" } };
    limits.maxBytes = 2000;
    for (const bool withOldFile : { false, true })
        for (const Row& row : table)
        {
            SCOPED_TRACE (std::string (row.path) + (withOldFile ? " over an old file" : ""));
            // Starts each row from an empty folder, so a file left by one failure cannot hide or
            // cause another.
            fs::remove_all (folder());
            fs::create_directories (folder());
            if (withOldFile)
                writeText (target(), "old");
            std::string error;
            EXPECT_FALSE (fetch (server.url (row.path), error));
            EXPECT_NE (error.find (row.reason), std::string::npos) << error;
            // A failure has to leave the folder as it was: empty, or holding the old file alone,
            // whose content is checked next.
            EXPECT_EQ (treeOf (folder()), withOldFile ? std::vector<std::string> { "background.png" } : std::vector<std::string>());
            if (withOldFile)
            {
                EXPECT_EQ (readBytes (target()), "old");
            }
        }
    fs::remove_all (folder());
    fs::create_directories (folder());
    std::string error;
    // The reply has 3000 bytes against the limit of 2000 set above, and nothing of it may remain.
    EXPECT_FALSE (fetch (server.url ("/large.png"), error));
    EXPECT_NE (error.find ("larger"), std::string::npos) << error;
    EXPECT_TRUE (treeOf (folder()).empty());
}

TEST_F (Downloads, OnlyHttpAndHttpsAddressesAreFetched)
{
    // The last address has no scheme; it must be refused too and not completed with a guessed one.
    for (const std::string& url : { std::string ("file:///etc/hostname"), std::string ("ftp://127.0.0.1/x.png"), std::string (""),
                                    std::string ("gopher://127.0.0.1/"), std::string ("127.0.0.1/image.png") })
    {
        SCOPED_TRACE (url);
        std::string error;
        EXPECT_FALSE (fetch (url, error));
        EXPECT_NE (error.find ("only http and https"), std::string::npos) << error;
    }
    // The server has seen no request, so the refusals did not come from its replies.
    EXPECT_EQ (server.requests(), 0);
    EXPECT_TRUE (treeOf (folder()).empty());
}

TEST_F (Downloads, AServerThatGoesSilentIsLeftAtTheTimeOut)
{
    std::string error;
    // A steady clock, so a change of the system time cannot distort the measurement.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE (fetch (server.url ("/stall.png"), error));
    const double seconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
    // Far above the one-second limit, to leave room for a slow machine while still catching a
    // transfer that hangs.
    EXPECT_LT (seconds, 10.0) << "the total time-out of 1 s ends the transfer";
    EXPECT_NE (error.find ("timed out"), std::string::npos) << error;
    EXPECT_TRUE (treeOf (folder()).empty()) << "no partial file";
}

TEST_F (Downloads, AReceivedAmpGetsItsBackgroundFromTheAddressOrNoneAtAll)
{
    // The returned id is also the name of the amp's folder, and an empty id means that nothing was
    // saved.
    const std::string id = AmpModel::saveWithData (ampData(), parse ("{}"), panelData(), server.url ("/image.png"), "", "", "", limits);
    ASSERT_FALSE (id.empty());
    EXPECT_EQ (readBytes (data.amps() / id / "background.png"), kImage);

    // Cleared so that the count below covers just the next save.
    LogCapture::instance().clear();
    const std::string missing = AmpModel::saveWithData (ampData(), parse ("{}"), panelData(), server.url ("/missing.png"), "", "", "", limits);
    ASSERT_FALSE (missing.empty()) << "the amp is made without its background";
    // The three JSON files are complete and there is no background.png, not even an empty one.
    EXPECT_EQ (treeOf (data.amps() / missing), (std::vector<std::string> { "data.json", "meta.json", "template.json" }));
    EXPECT_EQ (LogCapture::instance().count ("[Download preset]: failed to download background.png"), 1);

    const std::string stalled = AmpModel::saveWithData (ampData(), parse ("{}"), panelData(), server.url ("/stall.png"), "", "", "", limits);
    ASSERT_FALSE (stalled.empty());
    // A transfer broken off by the time-out must leave no partial image in the amp's folder
    // either.
    EXPECT_FALSE (fs::exists (data.amps() / stalled / "background.png"));
}
