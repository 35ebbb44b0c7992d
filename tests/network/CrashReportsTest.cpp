// The crash handler in child processes that really crash, and the upload of what they leave to a
// loopback collector over HTTPS.

#include "CrashHandler.h"
#include "CrashReportUploader.h"
#include "LoopbackServer.h"
#include "NetworkTestSupport.h"
#include "TestCertificate.h"

#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <fstream>
#include <map>
#include <mutex>
#include <signal.h>
#include <thread>
#include <sys/wait.h>
#include <unistd.h>

extern "C" const void* crashFixtureAnchor();
extern "C" void crashFixtureSegfault();

namespace
{
using namespace std::chrono_literals;
using nettest::LoopbackServer;
using nettest::Reply;
using nettest::Request;

/** A fault in the test program itself: a module other than the fixture. */
__attribute__ ((noinline)) void segfaultHere()
{
    // Not null (a sanitizer would stop at a null store before it faults), still never mapped; and
    // the compiler cannot see the value, so the store stays a real fault.
    static volatile int* volatile nowhere = reinterpret_cast<volatile int*> (std::uintptr_t (16));
    *nowhere = 2;
}

int hostMarkerPipe = -1;

/** Stands for a host's own handler: says it ran, and ends the process with its own code. */
void hostHandler (int, siginfo_t*, void*)
{
    (void) ::write (hostMarkerPipe, "H", 1);
    ::_exit (42);
}

enum class Fault
{
    inFixture,
    inTestProgram
};

/** Runs a child that installs the handler (after a host handler when asked) and crashes; its wait status. */
int crashChild (const std::string& folder, const std::string& version, Fault fault, bool hostFirst)
{
    const pid_t child = ::fork();
    if (child == 0)
    {
        if (hostFirst)
        {
            struct sigaction host {};
            host.sa_sigaction = hostHandler;
            host.sa_flags = SA_SIGINFO;
            ::sigaction (SIGSEGV, &host, nullptr);
        }
        if (! CrashHandler::install ({ folder, crashFixtureAnchor(), version }))
            ::_exit (3);
        if (fault == Fault::inFixture)
            crashFixtureSegfault();
        else
            segfaultHere();
        ::_exit (0);
    }
    int status = 0;
    ::waitpid (child, &status, 0);
    return status;
}

std::string readText (const std::string& path)
{
    std::ifstream file (path, std::ios::binary);
    return std::string (std::istreambuf_iterator<char> (file), {});
}

TEST (CrashHandler, ReportsOnlyFaultsInsideItsOwnModule)
{
    struct Case
    {
        const char* label;
        Fault fault;
        const char* version;
        size_t reports;
    };
    const Case cases[] {
        { "a fault in our module", Fault::inFixture, "1.4.2.2057", 1 },
        { "a fault in another module", Fault::inTestProgram, "1.4.2.2057", 0 },
        { "a developer's build of our module", Fault::inFixture, "1.0.0.5", 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.label);
        testsupport::TemporaryFolder folder;
        const int status = crashChild (folder.path().string(), c.version, c.fault, false);
        // Handed on to the handler before ours: the default (or a sanitizer's) ends the child.
        EXPECT_TRUE (WIFSIGNALED (status) || (WIFEXITED (status) && WEXITSTATUS (status) != 0 && WEXITSTATUS (status) != 3)) << status;
        const auto reports = CrashReportUploader::pendingReports (folder.path().string());
        ASSERT_EQ (reports.size(), c.reports);
        if (c.reports == 0)
            continue;
        const std::string text = readText (reports[0]);
        EXPECT_NE (text.find ("signal SIGSEGV\n"), std::string::npos) << text;
        EXPECT_NE (text.find ("module_version 1.4.2.2057\n"), std::string::npos);
        EXPECT_NE (text.find ("/libzunt_crash_fixture.so\n"), std::string::npos) << text;
        EXPECT_NE (text.find ("data_address 0x10\n"), std::string::npos);
        EXPECT_NE (text.find ("backtrace\n0x"), std::string::npos);
        EXPECT_EQ (CrashReportUploader::uploadPath (text), "/libzunt_crash_fixture.so_1.4.2.2057!SIGSEGV/new");
    }
}

TEST (CrashHandler, HandsTheSignalOnToTheHostsHandler)
{
    testsupport::TemporaryFolder folder;
    int markers[2];
    ASSERT_EQ (::pipe (markers), 0);
    hostMarkerPipe = markers[1];
    const int status = crashChild (folder.path().string(), "1.4.2.2057", Fault::inFixture, true);
    ::close (markers[1]);
    char marker = 0;
    EXPECT_EQ (::read (markers[0], &marker, 1), 1);
    ::close (markers[0]);
    EXPECT_EQ (marker, 'H');
    ASSERT_TRUE (WIFEXITED (status));
    EXPECT_EQ (WEXITSTATUS (status), 42);
    // Ours ran first: the report is there although the host's handler ended the process.
    EXPECT_EQ (CrashReportUploader::pendingReports (folder.path().string()).size(), 1u);
}

TEST (CrashHandler, UninstallingPutsTheHostsHandlerBack)
{
    struct sigaction before {};
    struct sigaction host {};
    host.sa_sigaction = hostHandler;
    host.sa_flags = SA_SIGINFO;
    ::sigaction (SIGBUS, &host, &before);
    testsupport::TemporaryFolder folder;
    ASSERT_TRUE (CrashHandler::install ({ folder.path().string(), crashFixtureAnchor(), "1.4.2.2057" }));
    ASSERT_TRUE (CrashHandler::install ({ folder.path().string(), crashFixtureAnchor(), "1.4.2.2057" }));
    struct sigaction current {};
    ::sigaction (SIGBUS, nullptr, &current);
    EXPECT_NE (current.sa_sigaction, hostHandler);
    CrashHandler::uninstall();
    ::sigaction (SIGBUS, nullptr, &current);
    // One user is left: still ours.
    EXPECT_NE (current.sa_sigaction, hostHandler);
    CrashHandler::uninstall();
    ::sigaction (SIGBUS, nullptr, &current);
    EXPECT_EQ (current.sa_sigaction, hostHandler);
    ::sigaction (SIGBUS, &before, nullptr);
}

/** The form fields of a multipart body, by name. */
std::map<std::string, std::string> formFields (const Request& request)
{
    std::map<std::string, std::string> fields;
    const std::string type = request.header ("Content-Type");
    const std::string boundary = "--" + type.substr (type.find ("boundary=") + 9);
    size_t at = request.body.find (boundary);
    while (at != std::string::npos)
    {
        const size_t start = at + boundary.size() + 2;
        const size_t next = request.body.find (boundary, start);
        if (next == std::string::npos)
            break;
        const std::string part = request.body.substr (start, next - start - 2);
        const size_t nameAt = part.find ("name=\"") + 6;
        const std::string name = part.substr (nameAt, part.find ('"', nameAt) - nameAt);
        fields[name] = part.substr (part.find ("\r\n\r\n") + 4);
        at = next;
    }
    return fields;
}

struct Collector
{
    Collector()
        : certificate (folder.path().string(), "collector"),
          server ([] (const Request&) { return Reply { 200, "CrashID=bp-1" }; }, certificate.certificatePath, certificate.keyPath)
    {
    }
    CrashUploadSettings settingsFor (const std::string& reportFolder) const
    {
        return CrashUploadSettings { reportFolder, server.baseUrl(), nettest::loopbackHttp (certificate.certificatePath), 5, 20000 };
    }
    testsupport::TemporaryFolder folder;
    nettest::TestCertificate certificate;
    LoopbackServer server;
};

TEST (CrashReportThreads, TheNextStartPostsTheReportAsAMultipartForm)
{
    testsupport::TemporaryFolder reports;
    crashChild (reports.path().string(), "1.4.2.2057", Fault::inFixture, false);
    const auto pending = CrashReportUploader::pendingReports (reports.path().string());
    ASSERT_EQ (pending.size(), 1u);
    const std::string text = readText (pending[0]);
    Collector collector;
    {
        PendingCrashUpload upload (collector.settingsFor (reports.path().string()));
        upload.wait();
    }
    const auto requests = collector.server.requests();
    ASSERT_EQ (requests.size(), 1u);
    EXPECT_EQ (requests[0].method, "POST");
    EXPECT_EQ (requests[0].path, "/libzunt_crash_fixture.so_1.4.2.2057!SIGSEGV/new");
    EXPECT_EQ (requests[0].header ("Content-Type").rfind ("multipart/form-data; boundary=", 0), 0u);
    const auto fields = formFields (requests[0]);
    EXPECT_EQ (fields.at ("Platform"), "Linux");
    EXPECT_FALSE (fields.at ("UserComputerName").empty());
    EXPECT_EQ (fields.at ("ModuleVersion"), "1.4.2.2057");
    EXPECT_EQ (fields.at ("ExceptionName"), "SIGSEGV");
    EXPECT_EQ (fields.at ("DAW"), "zunt_network_tests");
    EXPECT_EQ (fields.at ("upload_file_minidump"), text);
    EXPECT_NE (requests[0].body.find ("filename=\"" + pending[0].substr (pending[0].rfind ('/') + 1) + "\""), std::string::npos);
    // Sent: gone from the folder.
    EXPECT_TRUE (CrashReportUploader::pendingReports (reports.path().string()).empty());
}

TEST (CrashReportUpload, TheSixthReportOfADayIsThrottled)
{
    testsupport::TemporaryFolder reports;
    crashChild (reports.path().string(), "1.4.2.2057", Fault::inFixture, false);
    const std::string text = readText (CrashReportUploader::pendingReports (reports.path().string()).at (0));
    for (int i = 1; i <= 6; ++i)
        std::ofstream (reports / ("crash-2000000000-" + std::to_string (i) + ".zcr")) << text;
    Collector collector;
    CrashUploadSettings settings = collector.settingsFor (reports.path().string());
    const auto first = CrashReportUploader::uploadPending (settings);
    ASSERT_EQ (first.size(), 7u);
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ (first[i].second, i < 5 ? CrashUploadResult::succeeded : CrashUploadResult::throttled) << i;
    EXPECT_EQ (collector.server.requests().size(), 5u);
    // The limit holds across starts on the same day, and a new day sends the rest.
    EXPECT_EQ (CrashReportUploader::uploadPending (settings).at (0).second, CrashUploadResult::throttled);
    settings.day += 1;
    const auto nextDay = CrashReportUploader::uploadPending (settings);
    ASSERT_EQ (nextDay.size(), 2u);
    EXPECT_EQ (nextDay[1].second, CrashUploadResult::succeeded);
    EXPECT_EQ (collector.server.requests().size(), 7u);
}
// A processor that goes while its upload waits on a collector that does not answer (a host that
// only scans the plug-in) does not wait for the time-out, and keeps the report for the next start.
TEST (CrashReportThreads, GoingAwayCutsAStalledUploadShort)
{
    testsupport::TemporaryFolder reports;
    std::ofstream (reports / "crash-2000000000-1.zcr") << "signal SIGSEGV\nmodule /x/libzunt.so\nmodule_version 1.4.2.2057\nbacktrace\n";
    LoopbackServer stalled ([] (const Request&) {
        Reply reply;
        reply.stall = true;
        return reply;
    });
    std::atomic<bool> told { false };
    const auto started = std::chrono::steady_clock::now();
    {
        PendingCrashUpload upload (CrashUploadSettings { reports.path().string(), stalled.baseUrl(), HttpSettings { 10000ms, 60000ms, {} }, 5, 20000 },
                                   [&] (const CrashUploadResults&) { told = true; });
        for (int i = 0; i < 1000 && stalled.requests().empty(); ++i)
            std::this_thread::sleep_for (10ms);
        ASSERT_EQ (stalled.requests().size(), 1u) << "the upload reached the collector";
    }
    EXPECT_LT (std::chrono::steady_clock::now() - started, 30s) << "far from the minute the time-out allows";
    EXPECT_FALSE (told.load()) << "a cut-short upload tells nobody";
    EXPECT_EQ (CrashReportUploader::pendingReports (reports.path().string()).size(), 1u) << "kept for the next start";
}

// The collector's path names the module, its version and the signal as one segment, so a program
// file name with a space (the standalone program's) still makes a valid address.
TEST (CrashReportUpload, TheUploadPathIsOneEncodedSegment)
{
    const std::pair<const char*, const char*> cases[] = {
        { "module /usr/lib/zunt/libzunt.so\nmodule_version 1.4.2.2057\nsignal SIGSEGV\n", "/libzunt.so_1.4.2.2057!SIGSEGV/new" },
        { "module /opt/ZUNT AMP/ZUNT AMP\nmodule_version 1.4.2.2057\nsignal SIGBUS\n", "/ZUNT%20AMP_1.4.2.2057!SIGBUS/new" },
        { "module /a/b%c?d\nmodule_version 1.4\nsignal SIGILL\n", "/b%25c%3Fd_1.4!SIGILL/new" },
        { "module zunt.so\nsignal SIGSEGV\n", "/zunt/new" },
        { "signal SIGSEGV\n", "/zunt/new" },
    };
    for (const auto& [text, path] : cases)
        EXPECT_EQ (CrashReportUploader::uploadPath (text), path) << text;
}

// The user hears of an earlier crash once its reports were dealt with: thanks when all went, else
// where the reports wait to be sent by hand (and that folder opens).
TEST (CrashReportUpload, TheUserIsToldWhatBecameOfTheReports)
{
    using R = CrashUploadResult;
    const std::string folder = "/home/player/.local/state/Zunt/Log";
    struct Case
    {
        std::vector<R> results;
        const char* title; // null: no message
        bool opensFolder;
    };
    const Case cases[] = {
        { {}, nullptr, false },
        { { R::succeeded }, "Zunt", false },
        { { R::succeeded, R::succeeded }, "Zunt", false },
        { { R::failed }, "Quellmark", true },
        { { R::rejected }, "Quellmark", true },
        { { R::succeeded, R::throttled }, "Quellmark", true },
    };
    for (const Case& c : cases)
    {
        CrashUploadResults results;
        for (const R result : c.results)
            results.emplace_back (folder + "/crash-1-1.zcr", result);
        const auto notice = CrashReportUploader::noticeFor (results, folder);
        ASSERT_EQ (notice.has_value(), c.title != nullptr) << c.results.size();
        if (! notice)
            continue;
        EXPECT_EQ (notice->title, c.title);
        EXPECT_EQ (notice->opensFolder, c.opensFolder);
        if (c.opensFolder)
            EXPECT_EQ (notice->text, "Something went wrong while execution.\nPlease compress all files in " + folder
                                         + " and send to Quellmark support.\nPress OK we will open the folder for you.");
        else
            EXPECT_EQ (notice->text, "Something went wrong while execution.\nRequired information are sent to Quellmark "
                                     "support.\nPress OK to close");
    }
}

// The upload tells its owner the results on its own thread, and only when there were reports.
TEST (CrashReportThreads, TheStartUploadReportsItsResultsWhenThereWereAny)
{
    testsupport::TemporaryFolder reports;
    Collector collector;
    std::vector<CrashUploadResults> heard;
    std::mutex heardLock;
    const auto listen = [&] (const CrashUploadResults& results) {
        const std::lock_guard<std::mutex> lock (heardLock);
        heard.push_back (results);
    };
    {
        PendingCrashUpload none (collector.settingsFor (reports.path().string()), listen);
        none.wait();
    }
    EXPECT_TRUE (heard.empty());
    crashChild (reports.path().string(), "1.4.2.2057", Fault::inFixture, false);
    {
        PendingCrashUpload one (collector.settingsFor (reports.path().string()), listen);
        one.wait();
    }
    ASSERT_EQ (heard.size(), 1u);
    ASSERT_EQ (heard[0].size(), 1u);
    EXPECT_EQ (heard[0][0].second, CrashUploadResult::succeeded);
    EXPECT_EQ (collector.server.requests().size(), 1u);
}
} // namespace
