#pragma once

// Shared pieces of the web-view tests: a recorded log, a delegate that scripts the program's
// side of native calls, and a throw-away installation with its own HOME and temporary folder.

#include "IWebview.h"
#include "TemporaryFolder.h"

#include <juce_core/juce_core.h>

#include <chrono>
#include <condition_variable>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

namespace webviewtest
{
using namespace std::chrono_literals;

/** Collects every log line while it is JUCE's current logger (lines come from several threads). */
class RecordedLog : private juce::Logger
{
public:
    RecordedLog() { juce::Logger::setCurrentLogger (this); }
    ~RecordedLog() override { juce::Logger::setCurrentLogger (nullptr); }

    bool contains (const std::string& text) const
    {
        const std::lock_guard<std::mutex> guard (lock);
        for (const auto& line : lines)
            if (line.find (text) != std::string::npos)
                return true;
        return false;
    }

    std::string all() const
    {
        const std::lock_guard<std::mutex> guard (lock);
        std::string text;
        for (const auto& line : lines)
            text += line;
        return text;
    }

private:
    void logMessage (const juce::String& message) override
    {
        const std::lock_guard<std::mutex> guard (lock);
        lines.push_back (message.toStdString());
    }

    mutable std::mutex lock;
    std::vector<std::string> lines;
};

/** The program's side of the page: answers native calls through a handler and lets the test
    wait for calls and page loads. */
class ScriptedDelegate : public IWebviewDelegate
{
public:
    using Handler = std::function<std::string (const std::string& name, const std::string& argument)>;

    explicit ScriptedDelegate (Handler replyHandler = {}) : handler (std::move (replyHandler)) {}

    void onPageLoaded (IWebview*, const std::string& url) override
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            loadedUrls.push_back (url);
        }
        changed.notify_all();
    }

    std::string onNativeCall (const std::string& name, const std::string& argument) override
    {
        {
            const std::lock_guard<std::mutex> guard (lock);
            calls.push_back ({ name, argument });
        }
        changed.notify_all();
        return handler ? handler (name, argument) : std::string();
    }

    /** The argument of the first call of that name, waiting at most timeout for it. */
    std::optional<std::string> waitForCall (const std::string& name, std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> guard (lock);
        std::optional<std::string> found;
        changed.wait_for (guard, timeout, [&] {
            for (const auto& call : calls)
                if (call.first == name)
                    return (found = call.second).has_value();
            return false;
        });
        return found;
    }

    std::optional<std::string> waitForPageLoaded (std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> guard (lock);
        if (! changed.wait_for (guard, timeout, [&] { return ! loadedUrls.empty(); }))
            return std::nullopt;
        return loadedUrls.front();
    }

    std::vector<std::string> argumentsOf (const std::string& name) const
    {
        const std::lock_guard<std::mutex> guard (lock);
        std::vector<std::string> arguments;
        for (const auto& call : calls)
            if (call.first == name)
                arguments.push_back (call.second);
        return arguments;
    }

    /** Waits until count calls of that name have come. */
    bool waitForCallCount (const std::string& name, std::size_t count, std::chrono::milliseconds timeout)
    {
        std::unique_lock<std::mutex> guard (lock);
        return changed.wait_for (guard, timeout, [&] {
            std::size_t seen = 0;
            for (const auto& call : calls)
                seen += call.first == name ? 1 : 0;
            return seen >= count;
        });
    }

private:
    Handler handler;
    mutable std::mutex lock;
    std::condition_variable changed;
    std::vector<std::pair<std::string, std::string>> calls;
    std::vector<std::string> loadedUrls;
};

/** An installation made for one test: "install" holds the page host (a link to the given
    program) and a copy of the fixture page set; HOME and the temporary folder point into it
    too, so neither the browser nor the page host's log touches the real ones. */
class TestInstallation
{
public:
    explicit TestInstallation (const std::string& pageHostProgram)
        : installFolder (root / "install"),
          home ("HOME", root / "home"),
          temporaryFolder ("TMPDIR", root / "tmp"),
          stateHome ("XDG_STATE_HOME", root / "state")
    {
        namespace fs = std::filesystem;
        fs::create_directories (root / "home");
        fs::create_directories (root / "tmp");
        fs::create_directories (installFolder);
        if (! pageHostProgram.empty())
            fs::create_symlink (pageHostProgram, fs::path (installFolder) / "Pagehost");
        fs::copy (fs::path (ZUNT_WEBVIEW_FIXTURES) / "HTML", fs::path (installFolder) / "HTML", fs::copy_options::recursive);
    }

    std::string pagePath() const { return installFolder + "/HTML/index.html"; }

    /** The page host's own log (glog's files in the log folder), for failure messages. */
    std::string pageHostLog() const
    {
        std::string text;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator (root / "state/Zunt/Log", error))
        {
            if (entry.is_symlink() || entry.path().filename().string().find (".INFO.") == std::string::npos)
                continue;
            std::ifstream file (entry.path());
            text.append (std::istreambuf_iterator<char> (file), std::istreambuf_iterator<char>());
        }
        return text;
    }

    testsupport::TemporaryFolder root;
    const std::string installFolder;

private:
    testsupport::ScopedEnvironmentVariable home;
    testsupport::ScopedEnvironmentVariable temporaryFolder;
    testsupport::ScopedEnvironmentVariable stateHome;
};

/** The running child processes of parent (ours by default) with that program name (from /proc). */
inline std::vector<pid_t> childProcessesNamed (const std::string& name, pid_t parentPid = ::getpid())
{
    std::vector<pid_t> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator ("/proc", error))
    {
        const std::string id = entry.path().filename().string();
        if (id.find_first_not_of ("0123456789") != std::string::npos)
            continue;
        std::ifstream stat (entry.path() / "stat");
        std::string line;
        std::getline (stat, line);
        // "pid (comm) state ppid ...": comm may hold spaces, so read around the parentheses.
        const auto open = line.find ('('), close = line.rfind (')');
        if (open == std::string::npos || close == std::string::npos)
            continue;
        const std::string command = line.substr (open + 1, close - open - 1);
        char state = 0;
        int parent = 0;
        if (std::sscanf (line.c_str() + close + 1, " %c %d", &state, &parent) == 2 && parent == parentPid
            && command == name && state != 'Z')
            children.push_back (pid_t (std::stoi (id)));
    }
    return children;
}

/** True once the process has ended and been reclaimed. */
inline bool processIsGone (pid_t pid)
{
    return ::kill (pid, 0) != 0 && errno == ESRCH;
}
} // namespace webviewtest
