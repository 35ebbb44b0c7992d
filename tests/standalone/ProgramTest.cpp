// The whole program as a player starts it, on the dummy device under the private X server: its
// page shows in its window, it plays the dummy input through the default amp, it reports its start
// and an earlier crash to the services the user's settings name, and on SIGTERM it saves its
// settings and exits with no process of its own left behind.

#include "StandaloneTestSupport.h"

#include "ChildProcess.h"
#include "LoopbackServer.h"
#include "TemporaryFolder.h"
#include "X11Windows.h"

#include <gtest/gtest.h>

#include "X11Lookup.h"

#include <chrono>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sys/prctl.h>
#include <sys/wait.h>

using namespace standalonetest;

namespace
{
/** This process's children: id and whether each has ended (a zombie not reaped yet). */
std::map<pid_t, bool> children()
{
    std::map<pid_t, bool> found;
    const std::string self = std::to_string (::getpid());
    if (DIR* proc = ::opendir ("/proc"))
    {
        while (const dirent* entry = ::readdir (proc))
        {
            std::ifstream stat (std::string ("/proc/") + entry->d_name + "/stat");
            std::string pid, comm, state, parent;
            // The name may hold spaces: read up to its closing parenthesis.
            if (! (stat >> pid))
                continue;
            std::getline (stat, comm, ')');
            if (stat >> state >> parent && parent == self)
                found[pid_t (std::stol (pid))] = state == "Z";
        }
        ::closedir (proc);
    }
    return found;
}

/** The top-level windows whose WM_CLASS is the program's, each with its title. */
std::vector<std::pair<X11Windows::WindowId, std::string>> programWindows()
{
    std::vector<std::pair<X11Windows::WindowId, std::string>> found;
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return found;
    for (const Window window : testsupport::x11::childrenOfClass (display, DefaultRootWindow (display), "ZUNT AMP"))
        found.emplace_back (window, testsupport::x11::titleOf (display, window));
    XCloseDisplay (display);
    return found;
}

/** Waits for the child's end; its exit status, or -1 when it did not end in time or by a signal. */
int waitForExitStatus (pid_t pid, std::chrono::seconds limit)
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end)
    {
        int status = 0;
        if (::waitpid (pid, &status, WNOHANG) == pid)
            return WIFEXITED (status) ? WEXITSTATUS (status) : -1;
        std::this_thread::sleep_for (20ms);
    }
    return -1;
}
} // namespace

TEST (StandaloneProgram, PlaysTheDefaultAmpOnTheDummyDeviceAndExitsCleanly)
{
    ASSERT_FALSE (displayName().empty()) << "no X server could start";
    // The program's children and theirs come to this process when their parent ends, so a page
    // host or browser left running is seen here.
    struct Subreaper
    {
        Subreaper() { set = ::prctl (PR_SET_CHILD_SUBREAPER, 1) == 0; }
        ~Subreaper() { ::prctl (PR_SET_CHILD_SUBREAPER, 0); }
        bool set = false;
    } subreaper;
    ASSERT_TRUE (subreaper.set);
    const auto before = children();

    testsupport::TemporaryFolder folder;
    const std::string report = folder / "audio.json";
    std::filesystem::create_directories (folder.path() / "home");
    testsupport::ScopedEnvironmentVariable home ("HOME", folder / "home");
    testsupport::ScopedEnvironmentVariable state ("XDG_STATE_HOME", folder / "state");
    testsupport::ScopedEnvironmentVariable audio ("ZUNT_AUDIO", std::string ("dummy"));
    testsupport::ScopedEnvironmentVariable reportFile ("ZUNT_DUMMY_AUDIO_REPORT", report);

    // The usage service and the crash collector, as the user's network settings name them, and the
    // report of a crash in the run before.
    nettest::LoopbackServer services ([] (const nettest::Request&) { return nettest::Reply { 200, "{}" }; });
    std::filesystem::create_directories (folder.path() / "home/Documents/Zunt");
    std::ofstream (folder / "home/Documents/Zunt/network.json")
        << "{ \"usageServiceUrl\": \"" << services.baseUrl() << "\", \"usageRestKey\": \"key-from-the-settings\", "
        << "\"crashCollectorUrl\": \"" << services.baseUrl() << "\" }";
    const std::filesystem::path logFolder = folder.path() / "state/Zunt/Log";
    std::filesystem::create_directories (logFolder);
    std::filesystem::permissions (folder.path() / "state/Zunt", std::filesystem::perms::owner_all);
    std::filesystem::permissions (logFolder, std::filesystem::perms::owner_all);
    std::ofstream (logFolder / "crash-1000000000-42.zcr")
        << "signal SIGSEGV\nmodule /opt/zunt/ZUNT AMP\nmodule_version 1.4.2.2057\nprocess ZUNT AMP\nbacktrace\n";
    const std::string crashPath = "/ZUNT%20AMP_1.4.2.2057!SIGSEGV/new";

    zunt::platform::ChildLaunch launch;
    launch.executable = ZUNT_STANDALONE_PATH;
    launch.descriptors = { { -1, 0 }, { -1, 1 }, { -1, 2 } };
    int error = 0;
    const pid_t program = zunt::platform::startChildProcess (launch, error);
    ASSERT_GT (program, 0) << "errno " << error;

    // Its page shows inside its window.
    X11Windows::WindowId window = 0, page = 0;
    const auto shownBy = std::chrono::steady_clock::now() + 60s;
    while (page == 0 && std::chrono::steady_clock::now() < shownBy)
    {
        for (const auto& [id, title] : programWindows())
            if (page == 0 && title == "ZUNT AMP")
            {
                window = id;
                page = X11Windows::findDescendant (id, "CefBrowserWindow");
            }
        std::this_thread::sleep_for (50ms);
    }
    EXPECT_NE (window, 0u) << "the program's window";
    EXPECT_NE (page, 0u) << "the page inside it";

    // Its start is reported to the usage service, and the report the earlier crash left goes to
    // the collector; the player is told, in a window of its own, that it was sent.
    const auto postedBy = std::chrono::steady_clock::now() + 30s;
    const auto posted = [&] (const std::string& path) {
        for (const auto& request : services.requests())
            if (request.method == "POST" && request.path == path)
                return true;
        return false;
    };
    bool toldThePlayer = false;
    while (! (posted ("/1/classes/Zunt") && posted (crashPath) && toldThePlayer) && std::chrono::steady_clock::now() < postedBy)
    {
        for (const auto& [id, title] : programWindows())
            toldThePlayer = toldThePlayer || title == "Zunt";
        std::this_thread::sleep_for (50ms);
    }
    EXPECT_TRUE (posted ("/1/classes/Zunt")) << "the start-up record";
    EXPECT_TRUE (posted (crashPath)) << "the earlier crash's report";
    EXPECT_TRUE (toldThePlayer) << "the message that the report was sent";
    for (const auto& request : services.requests())
        if (request.path == "/1/classes/Zunt")
        {
            EXPECT_NE (request.body.find ("\"Type\":\"Standalone\""), std::string::npos) << request.body;
            EXPECT_EQ (request.header ("X-Parse-REST-API-Key"), "key-from-the-settings");
        }
    EXPECT_FALSE (std::filesystem::exists (logFolder / "crash-1000000000-42.zcr")) << "a sent report is deleted";

    // Two seconds of playing, then the end a desktop session asks for.
    std::this_thread::sleep_for (2s);
    ASSERT_EQ (::kill (program, SIGTERM), 0);
    EXPECT_EQ (waitForExitStatus (program, 60s), 0);

    std::ifstream reportText (report);
    const juce::var figures = juce::JSON::parse (juce::String (std::string (std::istreambuf_iterator<char> (reportText), {})));
    ASSERT_TRUE (figures.isObject()) << "the dummy device wrote no figures";
    EXPECT_EQ (figures["device"].toString(), "Dummy Device");
    EXPECT_GE (double (figures["seconds"]), 2.0);
    EXPECT_TRUE (bool (figures["finite"]));
    EXPECT_GT (double (figures["outputRms"]), 1.0e-3) << "the input came out through the amp";
    EXPECT_LT (double (figures["outputPeak"]), 1.0);

    const juce::File settings = juce::File (juce::String (folder / "home")).getChildFile (".ZUNT AMP/ZUNT AMP.settings");
    ASSERT_TRUE (settings.existsAsFile());
    auto saved = juce::parseXML (settings);
    ASSERT_NE (saved, nullptr);
    EXPECT_NE (saved->getChildByAttribute ("name", "filterState"), nullptr);
    EXPECT_NE (saved->getChildByAttribute ("name", "ChannelRemapping"), nullptr);
    EXPECT_NE (saved->getChildByAttribute ("name", "windowX"), nullptr);

    // Whatever the program started has ended too: every new child of this process is gone.
    std::set<pid_t> left;
    const auto settledBy = std::chrono::steady_clock::now() + 30s;
    do
    {
        left.clear();
        for (const auto& [pid, ended] : children())
        {
            if (before.count (pid) != 0)
                continue;
            if (ended)
                ::waitpid (pid, nullptr, 0);
            else
                left.insert (pid);
        }
        if (! left.empty())
            std::this_thread::sleep_for (50ms);
    } while (! left.empty() && std::chrono::steady_clock::now() < settledBy);
    EXPECT_TRUE (left.empty()) << left.size() << " process(es) left running";
    for (const pid_t pid : left)
        zunt::platform::killAndReclaimChild (pid);
}
