/*
 * Tests the application-wide log call and the scope tracer from the caller's side, with an
 * in-memory logger installed as JUCE's current one. Each captured line is reduced to its message
 * and place, because time, process and thread change from run to run. Logging before main and
 * without an installed logger is covered too.
 */
#include "Log.h"

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <regex>

namespace
{
/** Stands in for the file logger: collects what JUCE's current logger is given. */
struct CollectingLogger : juce::Logger
{
    std::vector<std::string> lines;
    void logMessage (const juce::String& message) override { lines.push_back (message.toStdString()); }
};

// Installs its own logger for one test. The destructor's body runs before the member is destroyed,
// so JUCE is not left pointing at a dead logger.
struct InstalledLogger
{
    InstalledLogger() { juce::Logger::setCurrentLogger (&logger); }
    ~InstalledLogger() { juce::Logger::setCurrentLogger (nullptr); }
    CollectingLogger logger;
};

// Group 1 is the message and group 2 the file and line. The dot does not match a newline, so a
// message spread over several lines fails the match.
const std::regex lineLayout (R"(\[\d{1,2} [A-Z][a-z]{2} \d{4} \d{1,2}:\d{2}:\d{2}[ap]m\]\[[0-9a-f]+:[0-9a-f]+\] (.*)\t\[([^\]]*)\]\n)");

// Gives, for example, "inside @ Editor.cpp:32". A line of another shape comes back whole after "no
// match", so the failed comparison shows what was logged.
std::string messageAndPlace (const std::string& line)
{
    std::smatch match;
    if (! std::regex_match (line, match, lineLayout))
        return "no match: " + line;
    return match[1].str() + " @ " + match[2].str();
}

// Logs from a static constructor and destructor, as code in other files may:
// the manager must exist before main and still work after it.
struct LogsAroundMain
{
    // The flag is set after the call returns, so a later test can tell that logging before main
    // got through.
    LogsAroundMain() { log ("static/Start.cpp", 1, "static constructor"); logged = true; }
    ~LogsAroundMain() { log ("static/Exit.cpp", 2, "static destructor"); }
    bool logged = false;
} logsAroundMain;
} // namespace

TEST (Log, ReachesJucesCurrentLoggerAsOneLine)
{
    InstalledLogger installed;
    // The number of the line right after this one, so the log call must stay directly below.
    const int line = __LINE__ + 1;
    log (__FILE__, line, "on block %s added", "zunt.eq1");
    log ("src\\AudioProcessor\\Editor.cpp", 7, "UTF-8 stays: %s", "\xC3\xA9");

    ASSERT_EQ (installed.logger.lines.size(), 2u);
    EXPECT_EQ (messageAndPlace (installed.logger.lines[0]), "on block zunt.eq1 added @ LogTest.cpp:" + std::to_string (line));
    EXPECT_EQ (messageAndPlace (installed.logger.lines[1]), "UTF-8 stays: \xC3\xA9 @ Editor.cpp:7");
}

TEST (Log, ScopeLoggerBracketsItsScope)
{
    InstalledLogger installed;
    {
        std::string name = "QMAudioEditor::QMAudioEditor()";
        // Declared after name and therefore destroyed before it; its closing line is written when
        // this block ends.
        ScopeLogger trace ("src/Editor.cpp", 31, name.c_str());
        name = "changed"; // the tracer keeps its own copy
        log ("src/Editor.cpp", 32, "inside");
    }

    ASSERT_EQ (installed.logger.lines.size(), 3u);
    EXPECT_EQ (messageAndPlace (installed.logger.lines[0]), "-->\tQMAudioEditor::QMAudioEditor() @ Editor.cpp:31");
    EXPECT_EQ (messageAndPlace (installed.logger.lines[1]), "inside @ Editor.cpp:32");
    // The closing line repeats the place given to the constructor, 31, and not the place where the
    // scope ends.
    EXPECT_EQ (messageAndPlace (installed.logger.lines[2]), "<--\tQMAudioEditor::QMAudioEditor() @ Editor.cpp:31");
}

TEST (Log, WithoutALoggerTheLineGoesToTheDebugOutput)
{
    ::testing::internal::CaptureStderr();
    // No logger is installed here, so JUCE hands the text to its debug output, which is standard
    // error on Linux.
    log ("a/b/Early.cpp", 5, "before the file logger");
    const auto output = ::testing::internal::GetCapturedStderr();

    // With no output at all the length wraps around, but substr then yields an empty text and the
    // comparison fails in the normal way.
    EXPECT_EQ (messageAndPlace (output.substr (0, output.size() - 1)), "before the file logger @ Early.cpp:5")
        << "JUCE adds its own newline after the line";
}

TEST (Log, ManagerServesStaticInitialisersAndIsOneObject)
{
    EXPECT_TRUE (logsAroundMain.logged);
    // Every caller must get the same manager, or writers added through one reference would be
    // unknown to another.
    EXPECT_EQ (&getLogManager(), &getLogManager());
}
