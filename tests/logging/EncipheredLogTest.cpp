/*
 * Logs through JUCE's current-logger hook into a temporary file, then deciphers the file with the
 * private half of a test key and compares the text. A 1024-bit RSA key gives 128-byte blocks, and
 * PKCS#1 v1.5 padding takes at least 11 bytes of each, so a block carries up to 117 bytes of text;
 * the block counts below rest on this. Where a logger is installed, the folder is declared first,
 * then the logger, then CurrentLogger, so that destruction unhooks the logger before it dies and
 * removes the folder last.
 */
#include "EncipheredFileLogger.h"
#include "Log.h"
#include "LogKeyPair.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
using testsupport::TemporaryFolder;

// One pair for the whole file: making RSA keys is the slow part.
const logtest::KeyPair& testKeys()
{
    // Made at the first call, so an exception from key generation surfaces in the test that asked
    // for the keys and not before main.
    static const logtest::KeyPair keys;
    return keys;
}

// A file that cannot be opened reads as an empty string, the same as an empty file; the rows for
// unusable keys below depend on that.
std::string readBytes (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and a reader
// may open the file at once.
void writeBytes (const std::string& path, const std::string& bytes)
{
    std::ofstream (path, std::ios::binary | std::ios::trunc) << bytes;
}

/** Sends text to a logger the way the application does, through JUCE's current logger. */
struct CurrentLogger
{
    // JUCE keeps a bare pointer and takes no ownership, so the logger must outlive this object.
    explicit CurrentLogger (juce::Logger& logger) { juce::Logger::setCurrentLogger (&logger); }
    // Resets to no logger instead of the one installed before, so two of these must not be nested.
    ~CurrentLogger() { juce::Logger::setCurrentLogger (nullptr); }
};

// Decodes explicitly as UTF-8 with a byte count, because juce::String's plain char constructor is
// meant for ASCII.
void logText (const std::string& utf8)
{
    juce::Logger::writeToLog (juce::String::fromUTF8 (utf8.data(), int (utf8.size())));
}

std::string repeated (const std::string& unit, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += unit;
    return text;
}

// The empty line after the asterisks is where the welcome text would stand, so this matches logs
// opened with an empty welcome. With a day and hour of one or two digits the banner is 99 to 101
// bytes long, which fits one block.
const std::regex banner ("\r\n\\*{58}\r\n\r\nLog started: \\d{1,2} [A-Z][a-z]{2} \\d{4} \\d{1,2}:\\d{2}:\\d{2}[ap]m\r\n");
} // namespace

TEST (EncipheredLog, EachPieceOf117BytesIsOneBlock)
{
    struct Case
    {
        const char* label;
        std::string text;
        std::size_t blocks;
    };

    // The count is the length divided by 117 and rounded up, except that an empty text still costs
    // one block. The trace line has 2047 + 60 + 1 = 2108 bytes: 18 blocks hold 2106, and the last
    // 2 bytes need a 19th.
    const Case cases[] = {
        { "empty", "", 1 },
        { "one byte", "x", 1 },
        { "117 bytes", std::string (117, 'a'), 1 },
        { "118 bytes", std::string (118, 'b'), 2 },
        { "234 bytes", std::string (234, 'c'), 2 },
        { "235 bytes", std::string (235, 'd'), 3 },
        { "100 characters in 150 bytes, cut inside a character", repeated ("\xC3\xA9", 50) + std::string (50, 'e'), 2 },
        { "a full trace line", std::string (2047 + 60, 'f') + "\n", 19 },
    };

    TemporaryFolder folder;
    const auto path = folder / "Zunt_enc.log";
    EncipheredFileLogger logger (path, testKeys().publicPem(), {}, -1);
    ASSERT_TRUE (logger.isWriting());
    CurrentLogger installed (logger);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // The banner and the earlier cases are already in the file, so each case is measured and
        // deciphered from this offset on. The logger stays open meanwhile, so its blocks must have
        // reached the file by the time the log call returns.
        const auto before = readBytes (path).size();
        logText (c.text);
        const auto after = readBytes (path);

        ASSERT_EQ (after.size() % 128, 0u);
        EXPECT_EQ ((after.size() - before) / 128, c.blocks);
        int bad = 0;
        EXPECT_EQ (testKeys().decipher (after.substr (before), &bad), c.text);
        EXPECT_EQ (bad, 0);
    }
}

TEST (EncipheredLog, FileIsBlocksOfTheWholeLogAndEqualTextsDiffer)
{
    TemporaryFolder folder;
    const auto path = folder / "Zunt_enc.log";
    {
        // The inner scope closes the logger before the file is read.
        EncipheredFileLogger logger (path, testKeys().publicPem(), juce::String::fromUTF8 ("welcome \xE2\x82\xAC"), -1);
        CurrentLogger installed (logger);
        logText ("same line\n");
        logText ("same line\n");
    }

    const auto bytes = readBytes (path);
    ASSERT_EQ (bytes.size() % 128, 0u);
    int bad = 0;
    const auto text = testKeys().decipher (bytes, &bad);
    EXPECT_EQ (bad, 0);

    const std::string opening = "\r\n" + std::string (58, '*') + "\r\nwelcome \xE2\x82\xAC\r\nLog started: ";
    // The leading line break is the end of the banner's "Log started" line, which leaves just the
    // time between the opening and these messages.
    const std::string messages = "\r\nsame line\nsame line\n";
    // Guards the unsigned subtractions below, which would wrap around if the text were too short.
    ASSERT_GT (text.size(), opening.size() + messages.size()) << text;
    EXPECT_EQ (text.substr (0, opening.size()), opening);
    EXPECT_EQ (text.substr (text.size() - messages.size()), messages);
    const auto started = text.substr (opening.size(), text.size() - opening.size() - messages.size());
    EXPECT_TRUE (std::regex_match (started, std::regex (R"(\d{1,2} [A-Z][a-z]{2} \d{4} \d{1,2}:\d{2}:\d{2}[ap]m)"))) << started;
    // Each message is 10 bytes and so fills one block, which makes the last two blocks the two
    // equal lines. They must differ as ciphertext although their plain text is the same.
    EXPECT_NE (bytes.substr (bytes.size() - 256, 128), bytes.substr (bytes.size() - 128)) << "padding is random";
}

TEST (EncipheredLog, TraceLinesReachTheFileThroughTheLogCall)
{
    TemporaryFolder folder;
    const auto path = folder / "Zunt_enc.log";
    EncipheredFileLogger logger (path, testKeys().publicPem(), {}, -1);
    {
        CurrentLogger installed (logger);
        // The %c prints a NUL, which ends the message: the "!" behind it is lost, while the tab
        // and the file suffix still follow. The path uses backslashes, and these too must be cut
        // down to the bare file name.
        log ("src\\AudioProcessor\\Editor.cpp", 42, "amp %s loaded, NUL next: %c!", "Lead", 0);
    }

    const auto text = testKeys().decipher (readBytes (path));
    std::smatch match;
    // The match holds iterators into text, so text has to stay a named variable while the suffix
    // is in use. Matching the whole suffix shows that nothing but this one line follows the
    // banner.
    ASSERT_TRUE (std::regex_search (text, match, banner)) << text;
    const std::regex line (R"(\[[^\]]+\]\[[0-9a-f]+:[0-9a-f]+\] amp Lead loaded, NUL next: \t\[Editor.cpp:42\]\n)");
    EXPECT_TRUE (std::regex_match (match.suffix().str(), line)) << match.suffix().str();
}

TEST (EncipheredLog, OpeningKeepsTheLastWholeBlocks)
{
    struct Case
    {
        const char* label;
        int messages;
        std::string tornTail; // the start of a block whose write was cut short
    };

    // One block for the banner and one for each message give 101 blocks (12,928 bytes) or 2,101
    // blocks (268,928 bytes), on either side of the limit.
    const Case cases[] = {
        { "under the limit", 100, "" },
        { "under the limit with a torn last block", 100, "torn" },
        { "over the limit", 2100, "" },
        { "over the limit with a torn last block", 2100, "torn" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        TemporaryFolder folder;
        const auto path = folder / "Zunt_enc.log";
        {
            EncipheredFileLogger writer (path, testKeys().publicPem(), {}, -1);
            CurrentLogger installed (writer);
            for (int i = 0; i < c.messages; ++i)
                logText ("message " + std::to_string (i) + "\n"); // one block each
        }
        // Appended after the writer has closed; four stray bytes leave the file size off a
        // multiple of 128, as an interrupted write would.
        std::ofstream (path, std::ios::binary | std::ios::app) << c.tornTail;
        const auto before = readBytes (path);
        const auto whole = before.substr (0, before.size() - c.tornTail.size());

        EncipheredFileLogger reopened (path, testKeys().publicPem(), {}, EncipheredFileLogger::kSizeLimit);
        const auto after = readBytes (path);
        ASSERT_EQ (after.size() % 128, 0u);

        int bad = 0;
        const auto text = testKeys().decipher (after, &bad);
        EXPECT_EQ (bad, 0) << "every block deciphers";
        // Searches from the end, because below the limit the old log's own banner is still at the
        // start of the text.
        const auto opened = text.rfind ("\r\n" + std::string (58, '*'));
        ASSERT_NE (opened, std::string::npos);
        EXPECT_TRUE (std::regex_match (text.substr (opened), banner)) << "the new banner comes last";

        // Rounds up to whole blocks: a 99-byte banner gives (99 + 116) / 117 = 1. Taking those
        // blocks off the end leaves what was kept of the old file.
        const auto bannerBlocks = (text.size() - opened + 116) / 117;
        const auto kept = after.substr (0, after.size() - 128 * bannerBlocks);
        // Above the limit exactly kSizeLimit bytes are expected, which agrees with the whole-block
        // check above just as long as the limit is a multiple of 128.
        const auto expectedSize = std::min (whole.size(), std::size_t (EncipheredFileLogger::kSizeLimit));
        EXPECT_EQ (kept, whole.substr (whole.size() - expectedSize)) << "the old file's last whole blocks, up to the limit";
        const auto lastMessage = "message " + std::to_string (c.messages - 1) + "\n";
        // The last old message must end right where the new banner begins, so nothing is lost or
        // added at the join.
        EXPECT_EQ (text.substr (opened - lastMessage.size(), lastMessage.size()), lastMessage);
    }
}

TEST (EncipheredLog, TwoThreadsNeverInterleaveTheirPieces)
{
    TemporaryFolder folder;
    const auto path = folder / "Zunt_enc.log";
    EncipheredFileLogger logger (path, testKeys().publicPem(), {}, -1);
    constexpr int perThread = 150;

    // Messages of four pieces each, telling by their letters which thread wrote them.
    auto message = [] (char letter, int index) { return std::to_string (index) + std::string (400, letter) + "\n"; };
    {
        CurrentLogger installed (logger);
        auto writeAll = [&] (char letter) {
            for (int i = 0; i < perThread; ++i)
                logText (message (letter, i));
        };
        std::thread first (writeAll, 'a');
        std::thread second (writeAll, 'b');
        // Both threads must finish before the scope ends, since they write through the logger
        // installed there.
        first.join();
        second.join();
    }

    std::smatch opened;
    const auto text = testKeys().decipher (readBytes (path));
    ASSERT_TRUE (std::regex_search (text, opened, banner));
    std::istringstream lines (opened.suffix().str());
    // The next index due from each thread. Lines of the two threads may alternate in any way, but
    // each thread's own must count up from 0.
    int next[2] = { 0, 0 };
    int count = 0;
    for (std::string line; std::getline (lines, line); ++count)
    {
        const auto letter = line.back();
        // Also keeps the index into next within 0 and 1.
        ASSERT_TRUE (letter == 'a' || letter == 'b') << line;
        int& expected = next[letter - 'a'];
        ASSERT_EQ (line + "\n", message (letter, expected)) << "a message whole and in its thread's order";
        ++expected;
    }
    // Catches messages missing at the end, which the order check alone would let pass.
    EXPECT_EQ (count, 2 * perThread);
}

TEST (EncipheredLog, WritesNothingThroughALinkOrWithAnUnusableKey)
{
    TemporaryFolder folder;
    const auto victim = folder / "someone-elses-file";
    writeBytes (victim, "precious");
    ASSERT_EQ (::symlink (victim.c_str(), (folder / "linked.log").c_str()), 0);

    struct Case
    {
        const char* label;
        std::string path;
        std::string key;
        // Reading follows the link, so the first row shows the content of the file behind it,
        // which must be unchanged. In the other rows an empty text means a file that is missing or
        // empty.
        std::string readThroughPath; // what the path shows afterwards
    };
    const Case cases[] = {
        { "a link in place of the log", folder / "linked.log", testKeys().publicPem(), "precious" },
        { "no key at all", folder / "a.log", "", "" },
        { "not a key", folder / "b.log", "-----BEGIN PUBLIC KEY-----\nAAAA\n-----END PUBLIC KEY-----\n", "" },
        { "a 2048-bit key (256-byte blocks)", folder / "c.log", logtest::KeyPair (2048).publicPem(), "" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        // An unusable key or path does not throw here: the logger is made, can be installed and
        // accepts text, but reports that it is not writing.
        EncipheredFileLogger logger (c.path, c.key, {}, EncipheredFileLogger::kSizeLimit);
        CurrentLogger installed (logger);
        logText ("secret\n");
        EXPECT_FALSE (logger.isWriting());
        EXPECT_EQ (readBytes (c.path), c.readThroughPath);
    }
}

TEST (EncipheredLog, UserLogIsOwnerOnlyInTheStateHome)
{
    TemporaryFolder state;
    // Set before the log is opened, because the folder is derived from this variable.
    testsupport::ScopedEnvironmentVariable xdg ("XDG_STATE_HOME", state.path().string());

    const auto logger = EncipheredFileLogger::openUserLog (testKeys().publicPem());
    ASSERT_NE (logger, nullptr);
    EXPECT_EQ (logger->getFilePath(), (state.path() / "Zunt" / "Log" / "Zunt_enc.log").string());

    struct stat info {};
    ASSERT_EQ (::stat (logger->getFilePath().c_str(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0600u);
    ASSERT_EQ (::stat ((state.path() / "Zunt" / "Log").c_str(), &info), 0);
    EXPECT_EQ (info.st_mode & 0777, 0700u);
    // The whole file must match, so a newly opened log holds the banner with an empty welcome line
    // and nothing more.
    EXPECT_TRUE (std::regex_match (testKeys().decipher (readBytes (logger->getFilePath())), banner));

    // Unlike the constructor, this call answers an unusable key with a null pointer, so callers
    // have to test the result.
    EXPECT_EQ (EncipheredFileLogger::openUserLog ("no key"), nullptr);
}
