/*
 * Checks how a log line is built and handed to writers. The formatter is first tested with a fixed
 * stamp, so whole lines can be compared exactly; then real stamps, the manager's distribution to
 * its writers and the direct print path follow. A formatted line is the time, the process and
 * thread in hexadecimal, the message, a tab and the bare file name with its line number. The small
 * variadic helpers are there because the functions under test take a va_list.
 */
#include "DebugOutputManager.h"
#include "DefaultLogFormatter.h"
#include "JuceLogWritter.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <thread>
#include <unistd.h>

namespace
{
// Both numbers appear in hexadecimal: 6860 is 1acc and 0x2f is 2f, hence [1acc:2f] in the expected
// lines.
const LogStamp fixedStamp { "5 Dec 2026 4:07:09pm", 6860, 0x2f };

// Lets the compiler check the arguments against the format, which is parameter 4, with the values
// starting at 5. It needs a declaration of its own, because GCC does not accept the attribute in
// this place on a definition.
std::string formatWith (const LogStamp& stamp, const char* file, int line, const char* format, ...)
    __attribute__ ((format (printf, 4, 5)));

std::string formatWith (const LogStamp& stamp, const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start (args, format);
    // The text is held in a variable so that va_end runs before the return.
    auto text = DefaultLogFormatter::formatLine (stamp, file, line, format, args);
    va_end (args);
    return text;
}

// Takes what lies between the first "] " and the last tab with a bracket. In "[t][1:2]
// hi\t[f:3]\n" the search finds position 7, the message starts at 9 and the tab is at 11, which
// gives "hi". Searching for the suffix from the end keeps a tab and bracket inside the message
// from being taken for it.
std::string messageOf (const std::string& line)
{
    const auto start = line.find ("] ") + 2;
    return line.substr (start, line.rfind ("\t[") - start);
}
} // namespace

TEST (LogFormat, LineLayout)
{
    struct Case
    {
        const char* label;
        const char* file;
        std::string expected;
    };

    const Case cases[] = {
        { "stored path with backslashes", "import\\QMModel\\SigPathModel.cpp",
          "[5 Dec 2026 4:07:09pm][1acc:2f] on block zunt.eq1 added\t[SigPathModel.cpp:47]\n" },
        { "compiler path with slashes", "/work/main/import/QMModel/SigPathModel.cpp",
          "[5 Dec 2026 4:07:09pm][1acc:2f] on block zunt.eq1 added\t[SigPathModel.cpp:47]\n" },
        { "mixed separators", "src/a\\b/SigPathModel.cpp",
          "[5 Dec 2026 4:07:09pm][1acc:2f] on block zunt.eq1 added\t[SigPathModel.cpp:47]\n" },
        { "bare file name", "SigPathModel.cpp",
          "[5 Dec 2026 4:07:09pm][1acc:2f] on block zunt.eq1 added\t[SigPathModel.cpp:47]\n" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (formatWith (fixedStamp, c.file, 47, "on block %s added", "zunt.eq1"), c.expected) << c.label;

    // The edges of the layout: a process id of 0 still prints a digit, a thread id wider than 32
    // bits is not shortened, and a negative line number passes through.
    EXPECT_EQ (formatWith ({ "t", 0, 0xdeadbeefcafeull }, "f.cpp", -1, "%d%%", 5), "[t][0:deadbeefcafe] 5%\t[f.cpp:-1]\n");
    // A null file gives an empty name, and an empty message keeps both the space before it and the
    // tab after it.
    EXPECT_EQ (formatWith ({ "t", 1, 2 }, nullptr, 3, "%s", ""), "[t][1:2] \t[:3]\n");
}

TEST (LogFormat, LongMessagesAreCutAtCharacterBoundaries)
{
    struct Case
    {
        const char* label;
        std::string message;
        std::size_t kept;
    };

    const std::string euro = "\xE2\x82\xAC"; // 3 bytes
    const std::string eWithAcute = "\xC3\xA9"; // 2 bytes
    const std::string clef = "\xF0\x9D\x84\x9E"; // 4 bytes

    // At most 2047 bytes are kept, and fewer when the cut would split a character. With 2045
    // letters and a 3-byte character, just two of its bytes would fit, so all three go and 2045
    // remain; a 2-byte character in the same place ends exactly at 2047 and stays. The last row is
    // too short to be cut, so its broken character is left as it is.
    const Case cases[] = {
        { "3000 ASCII bytes", std::string (3000, 'm'), 2047 },
        { "exactly the limit", std::string (2047, 'm'), 2047 },
        { "2-byte character across the cut", std::string (2046, 'm') + eWithAcute + "tail", 2046 },
        { "3-byte character across the cut", std::string (2045, 'm') + euro + "tail", 2045 },
        { "3-byte character one byte short", std::string (2046, 'm') + euro, 2046 },
        { "4-byte character across the cut", std::string (2044, 'm') + clef + "tail", 2044 },
        { "character ending at the cut", std::string (2045, 'm') + eWithAcute + "tail", 2047 },
        { "4-byte character ending at the cut", std::string (2043, 'm') + clef + "tail", 2047 },
        { "short message ending in a broken character", "ab\xC3", 3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        const auto line = formatWith (fixedStamp, "x\\File.cpp", 9, "%s", c.message.c_str());
        EXPECT_EQ (messageOf (line), c.message.substr (0, c.kept));
        // The suffix is 14 bytes long, counting the tab and the newline.
        EXPECT_EQ (line.substr (line.size() - 14), "\t[File.cpp:9]\n") << "the suffix is still appended";
    }
}

TEST (LogFormat, TimeText)
{
    struct Case
    {
        int year, month, day, hours, minutes, seconds;
        const char* expected;
    };

    // Months count from 0, as in juce::Time, so 11 is December. Hours 0 and 12 both print as 12,
    // with am and pm; minutes and seconds get a leading zero, while the day and the hour do not.
    const Case cases[] = {
        { 2026, 11, 5, 16, 7, 9, "5 Dec 2026 4:07:09pm" },
        { 2026, 0, 31, 0, 5, 0, "31 Jan 2026 12:05:00am" },
        { 2025, 5, 1, 12, 0, 59, "1 Jun 2025 12:00:59pm" },
        { 2024, 8, 10, 11, 59, 5, "10 Sep 2024 11:59:05am" },
    };

    for (const auto& c : cases)
    {
        // The final true means local time. The formatter prints local time as well, so the
        // expected texts hold in whatever time zone the test runs.
        const juce::Time local (c.year, c.month, c.day, c.hours, c.minutes, c.seconds, 0, true);
        EXPECT_EQ (DefaultLogFormatter::timeText (local.toMilliseconds()), c.expected);
    }
}

TEST (LogFormat, StampNamesTheCallingProcessAndThread)
{
    const auto here = LogStamp::now();
    EXPECT_EQ (here.processId, static_cast<std::uint64_t> (::getpid()));
    // This is the kernel's thread number, not the pthread handle.
    EXPECT_EQ (here.threadId, static_cast<std::uint64_t> (::gettid()));
    EXPECT_FALSE (here.timeText.empty());

    LogStamp there;
    // The join makes the other thread's stamp complete and visible before it is compared.
    std::thread ([&] { there = LogStamp::now(); }).join();
    EXPECT_EQ (there.processId, here.processId);
    EXPECT_NE (there.threadId, here.threadId);
}

namespace
{
struct CapturingWriter : ILogWritter
{
    std::vector<std::string> lines;
    // Copies the text, so the test does not depend on how long the manager's buffer lives.
    void write (const char* line) override { lines.emplace_back (line); }
};

void logThrough (ILogManager& manager, const char* file, int line, const char* format, ...)
    __attribute__ ((format (printf, 4, 5)));

void logThrough (ILogManager& manager, const char* file, int line, const char* format, ...)
{
    va_list args;
    va_start (args, format);
    manager.log (file, line, format, args);
    va_end (args);
}
} // namespace

TEST (LogManager, FormatsOnceForEveryWriter)
{
    DebugOutputManager manager;
    CapturingWriter first, second;
    manager.addWriter (&first);
    manager.addWriter (&second);
    // Adding a writer twice or adding null must have no effect; one line per writer below proves
    // the first, and getting through the log call the second.
    manager.addWriter (&first); // once only
    manager.addWriter (nullptr);

    logThrough (manager, "a\\B.cpp", 12, "value %d", 42);

    ASSERT_EQ (first.lines.size(), 1u);
    ASSERT_EQ (second.lines.size(), 1u);
    EXPECT_EQ (first.lines[0], second.lines[0]) << "one formatting for all writers";

    const auto& line = first.lines[0];
    EXPECT_EQ (line.front(), '[');
    // The search starts at the colon before the thread id, so the process id is not checked here.
    // The thread id must be in lower-case hexadecimal without leading zeros.
    EXPECT_NE (line.find (":" + juce::String::toHexString ((juce::int64) ::gettid()).toStdString() + "] value 42\t[B.cpp:12]\n"),
               std::string::npos)
        << line;
}

TEST (LogManager, PrintWritesToStandardOutput)
{
    // Derives from the writer so that a variadic call can be turned into the va_list that print
    // takes.
    struct Printer : JuceLogWritter
    {
        void printf (const char* file, int line, const char* format, ...)
        {
            va_list args;
            va_start (args, format);
            print (file, line, format, args);
            va_end (args);
        }
    } printer;

    ::testing::internal::CaptureStdout();
    printer.printf ("dsp/effects/Reverb.cpp", 88, "tail %s %d", "long", 3);
    printer.printf ("Bare.cpp", 1, "%s", std::string (3000, 'z').c_str());
    const auto output = ::testing::internal::GetCapturedStdout();

    // This path adds no time or ids and does not cut: all 3000 letters come out, where the
    // formatter would stop at 2047.
    EXPECT_EQ (output, "tail long 3\t[Reverb.cpp:88]\n" + std::string (3000, 'z') + "\t[Bare.cpp:1]\n");
}

TEST (LogManager, AMessageHoldingANulEndsThereAndKeepsItsSuffix)
{
    struct Case
    {
        const char* label;
        std::string before, after; // printed around a NUL character
        std::string message;
    };

    // In the last row the cut at 2047 comes before the NUL at 2100, so the length limit decides
    // and not the NUL.
    const Case cases[] = {
        { "NUL inside", "key=", "value", "key=" },
        { "NUL first", "", "everything", "" },
        { "NUL last", "complete", "", "complete" },
        { "NUL past the cut", std::string (2100, 'm'), "x", std::string (2047, 'm') },
    };

    DebugOutputManager manager;
    CapturingWriter writer; // takes the line as the C string every writer receives
    manager.addWriter (&writer);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        writer.lines.clear();
        // Writers receive a C string, so a suffix placed after the NUL would be invisible to them;
        // it has to follow directly on the text before the NUL.
        logThrough (manager, "src\\Nul.cpp", 5, "%s%c%s", c.before.c_str(), 0, c.after.c_str());
        ASSERT_EQ (writer.lines.size(), 1u);
        EXPECT_EQ (messageOf (writer.lines[0]), c.message);
        EXPECT_EQ (writer.lines[0].substr (writer.lines[0].size() - 13), "\t[Nul.cpp:5]\n") << writer.lines[0];
    }
}
