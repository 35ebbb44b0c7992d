// The program started on a path or address gets the text as its one argument, literally: no
// character in it reaches a shell as script.

#include "DetachedLauncher.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace
{
// The recorder script stands in for the started program and reports what it received, so the check
// covers the whole path from start() to the new process's argument list. Each text would create
// the marker file if a shell ran it.
TEST (DetachedLauncher, TheTextArrivesAsOneLiteralArgument)
{
    testsupport::TemporaryFolder folder;
    const std::filesystem::path recorder = folder / "recorder";
    const std::filesystem::path record = folder / "argument";
    // The script renames a finished ".part" file into place, so the polling below cannot read a
    // half-written record. The stream is a temporary and closes the script at the end of this
    // statement, before anything runs it.
    std::ofstream (recorder) << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << record.string() << ".part\" && mv \""
                             << record.string() << ".part\" \"" << record.string() << "\"\n";
    std::filesystem::permissions (recorder, std::filesystem::perms::owner_all);
    const std::filesystem::path marker = folder / "ran";
    const std::string texts[] = {
        "https://example.com/$(touch " + marker.string() + ")",
        "https://example.com/`touch " + marker.string() + "`",
        folder.path().string() + "/a folder; touch " + marker.string(),
    };
    for (const std::string& text : texts)
    {
        // A record left from the previous text would end the wait at once.
        std::filesystem::remove (record);
        ASSERT_TRUE (DetachedLauncher::start (recorder.string(), text)) << text;
        // 500 turns of 10 ms wait up to five seconds; if no record comes, the comparison below
        // fails on an empty string.
        for (int i = 0; i < 500 && ! std::filesystem::exists (record); ++i)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        std::ifstream in (record);
        // The leading 1 is the script's argument count, which shows that the space in "a folder"
        // did not split the text.
        EXPECT_EQ (std::string (std::istreambuf_iterator<char> (in), {}), "1|" + text);
        EXPECT_FALSE (std::filesystem::exists (marker)) << text;
    }
    EXPECT_FALSE (DetachedLauncher::start (folder / "no-such-program", "x"));
}
} // namespace
