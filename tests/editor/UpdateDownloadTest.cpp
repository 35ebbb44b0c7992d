// The update download behind a file-writing downloader, in a temporary documents folder.

#include "UpdateDownloadThread.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
using namespace std::chrono_literals;

TEST (VersionText, ComparesThreeNumbersInOrder)
{
    struct Case
    {
        const char *lower, *higher;
        bool isLower;
    };
    // Parts compare as numbers, so 1.0.10 is above 1.0.2, and a missing part counts as 0, so 1.1
    // is above 1.0.2. A leading v makes the whole text count as 0.0.0: v1.2.3 is below 0.0.1, and
    // v9 is not below 0. A fourth number is ignored, and equal versions are not lower.
    const Case cases[] {
        { "1.0.2", "1.0.2", false }, { "1.0.2", "1.0.3", true }, { "1.0.2", "1.1", true },
        { "1.0.10", "1.0.2", false }, { "1.0.2", "1.0.10", true }, { "2", "1.9.9", false },
        { "v1.2.3", "0.0.1", true }, { "v9", "0", false }, { "1.2.3.9", "1.2.3", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::string (c.lower) + " < " + c.higher);
        EXPECT_EQ (VersionText (c.lower).isLowerThan (VersionText (c.higher)), c.isLower);
    }
}

/** Writes a fixed body, or fails with a fixed text. */
class FixedDownloader : public IFileDownloader
{
public:
    explicit FixedDownloader (bool succeeds) : succeeds (succeeds) {}
    // The URL is ignored. On success the progress ends at 7 of 7, the length of the body; on
    // failure only the error text is set and no file is written.
    bool download (const std::string&, const std::string& path, std::atomic<double>& total, std::atomic<double>& now,
                   std::string& error) override
    {
        if (! succeeds)
        {
            error = "Could not resolve host name";
            return false;
        }
        total = 7.0;
        juce::File (path).replaceWithText ("install");
        now = 7.0;
        return true;
    }
    const bool succeeds;
};

TEST (UpdateDownloadThreads, MovesTheInstallerUnderTheUrlsLastSegmentAndStartsIt)
{
    struct Case
    {
        const char* url;
        bool downloads;
        const char* destinationName; // null: no destination
        bool moved;
    };
    // The name is what follows the last slash. With nothing after it, the destination is the
    // documents folder itself and the move fails. Without a slash, or when the download fails, the
    // destination stays empty.
    const Case cases[] {
        { "https://example.invalid/files/Setup-1.4.exe", true, "Setup-1.4.exe", true },
        { "https://example.invalid/files/", true, "", false },
        { "no-slash-at-all", true, nullptr, false },
        { "https://example.invalid/files/Setup.exe", false, nullptr, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        testsupport::TemporaryFolder root;
        const juce::File documents (root.path().string() + "/Documents");
        documents.createDirectory();
        const std::string temporary = root.path().string() + "/download.tmp";
        std::vector<std::string> started;
        // The callback records the path and reports success instead of running anything. It holds
        // started by reference, so the list is declared outside the block in which the thread
        // lives.
        UpdateDownloadThread::Setup setup { std::make_shared<FixedDownloader> (c.downloads), documents,
                                            [&] (const juce::File& installer) {
                                                started.push_back (installer.getFullPathName().toStdString());
                                                return true;
                                            } };
        {
            UpdateDownloadThread thread (c.url, temporary, setup);
            thread.begin();
            // Waits in steps of 5 ms, about ten seconds in all, so a thread that hangs fails the
            // test instead of blocking it.
            for (int i = 0; i < 2000 && ! thread.isDone(); ++i)
                std::this_thread::sleep_for (5ms);
            ASSERT_TRUE (thread.isDone());
            // Starts as true so that the cases without a move show that getResult really writes
            // false.
            bool moved = true;
            std::string error;
            const bool installerStarted = thread.getResult (moved, error);
            EXPECT_EQ (moved, c.moved);
            EXPECT_EQ (installerStarted, c.moved);
            // A failed move leaves the error empty, as the trailing slash case shows; only a
            // failed download fills it.
            EXPECT_EQ (error, c.downloads ? "" : "Could not resolve host name");
            const std::string expected = c.destinationName == nullptr ? std::string()
                                                                      : documents.getChildFile (c.destinationName).getFullPathName().toStdString();
            EXPECT_EQ (thread.getDestination(), expected);
            EXPECT_EQ (started, c.moved ? std::vector<std::string> { expected } : std::vector<std::string> {});
        }
        if (c.moved)
        {
            // The content shows that the downloaded file itself arrived, and the missing temporary
            // file that it was moved and not copied.
            EXPECT_EQ (documents.getChildFile (c.destinationName).loadFileAsString(), "install");
            EXPECT_FALSE (juce::File (temporary).exists());
        }
    }
}
} // namespace
