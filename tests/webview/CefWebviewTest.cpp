// The web view against a stand-in page host (fake/FakePagehost.cpp): the pipe protocol, the
// script writer and every way of stopping, without a browser.

#include "CefWebview.h"
#include "WebviewTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <thread>

using namespace webviewtest;

namespace
{
// Splits "a=1;b=x=y;c" into a = "1", b = "x=y" and c = "". Only the first '=' separates name from
// value, and a repeated name keeps its last value.
std::map<std::string, std::string> splitReport (const std::string& report)
{
    std::map<std::string, std::string> fields;
    std::size_t start = 0;
    while (start < report.size())
    {
        // Without a further ';' find gives npos, which min turns into the report's length. start
        // then moves past the end and the loop stops.
        const auto end = std::min (report.find (';', start), report.size());
        const std::string field = report.substr (start, end - start);
        const auto equals = field.find ('=');
        fields[field.substr (0, equals)] = equals == std::string::npos ? "" : field.substr (equals + 1);
        start = end + 1;
    }
    return fields;
}

using Clock = std::chrono::steady_clock;

class CefWebviewWithStandIn : public ::testing::Test
{
protected:
    /** Starts webview on the stand-in in mode; pageHost is the one page host it started (a fatal
        failure when it started none or several). */
    static void startWithOnePageHost (CefWebview& webview, ScriptedDelegate& delegate, const std::string& mode, pid_t& pageHost)
    {
        webview.setDelegate (&delegate);
        webview.start (nullptr, mode, true);
        const auto children = childProcessesNamed ("Pagehost");
        // ASSERT_EQ returns from this helper only and needs a void function. That is why the
        // process id comes back through a parameter and callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ (children.size(), 1u);
        pageHost = children.front();
    }

    TestInstallation installation { ZUNT_FAKE_PAGEHOST_PATH };
    RecordedLog log;
};
} // namespace

TEST_F (CefWebviewWithStandIn, ServesNativeCallsAndLoadNoticesOverThePipes)
{
    // FINISHLOADINGX begins with the load notice's name, so matching by prefix would swallow it.
    // Other calls get an empty text, which lets the report cover both kinds of reply.
    ScriptedDelegate delegate ([] (const std::string& name, const std::string&) {
        return name == "FINISHLOADINGX" ? std::string ("an ordinary reply") : std::string();
    });
    CefWebview webview (installation.installFolder);
    webview.setDelegate (&delegate);
    webview.start (nullptr, "protocol", true);

    EXPECT_EQ (delegate.waitForPageLoaded (10s).value_or ("none"), "file:///fake/index.html");
    const auto report = delegate.waitForCall ("Test.report", 10s);
    ASSERT_TRUE (report.has_value());
    auto fields = splitReport (*report);

    EXPECT_EQ (fields["lookalike"], "an ordinary reply") << "only the exact name is a load notice";
    EXPECT_EQ (fields["emptyReply"], "00000000") << "an empty reply is its count alone";
    EXPECT_EQ (fields["parent"], "0") << "no parent component: no window";
    EXPECT_EQ (fields["cwd"], installation.installFolder);
    // The page host reports the descriptor numbers of its two native-call ends. Either may be the
    // lower one while the expected list is ascending, hence min and max: request 5 and reply 3
    // give "0,1,2,3,5".
    const int request = std::stoi (fields["request"]), reply = std::stoi (fields["reply"]);
    EXPECT_EQ (fields["fds"], "0,1,2," + std::to_string (std::min (request, reply)) + ","
                                  + std::to_string (std::max (request, reply)))
        << "the page host holds its standard handles and the two native-call ends, nothing else";
    EXPECT_EQ (delegate.argumentsOf ("FINISHLOADING").size(), 0u) << "a load notice is not a native call";

    webview.Stop();
    EXPECT_TRUE (log.contains ("pagehost exits"));
}

TEST_F (CefWebviewWithStandIn, ScriptsFromManyThreadsArriveWholeAndInOrderPerThread)
{
    ScriptedDelegate delegate;
    CefWebview webview (installation.installFolder);
    webview.setDelegate (&delegate);
    webview.start (nullptr, "echo", true);

    // Longer than a pipe's atomic write, so interleaving would show.
    constexpr int threads = 4, scriptsPerThread = 25;
    std::vector<std::thread> senders;
    for (int t = 0; t < threads; ++t)
        senders.emplace_back ([&webview, t] {
            for (int i = 0; i < scriptsPerThread; ++i)
            {
                // Thread number, running number and fill letter identify each script: thread 2
                // fills with 'c', so a piece of another thread's script would be noticed.
                const std::string script = "Native.onNativeNotify('t" + std::to_string (t) + "-" + std::to_string (i) + "',"
                                           + std::string (9000, char ('a' + t)) + ")";
                // executeScript also returns an empty text when it drops a script, so arrival is
                // proved only by the echoes checked below.
                EXPECT_EQ (webview.executeScript (script), "");
            }
        });
    for (auto& sender : senders)
        sender.join();

    // All 100 echoes must be in before the list is read, or scripts still on their way would be
    // missed.
    ASSERT_TRUE (delegate.waitForCallCount ("Test.script", threads * scriptsPerThread, 20s));
    std::map<int, int> nextPerThread;
    for (const auto& script : delegate.argumentsOf ("Test.script"))
    {
        // The prefix is 24 characters long, so index 24 is the thread number. Reading one
        // character works only while there are at most ten threads.
        const int t = script[24] - '0'; // after "Native.onNativeNotify('t"
        // A missing map entry starts at 0, so each thread's scripts must come as 0, 1, 2 and so
        // on. A lost, doubled or swapped script fails the comparison.
        const std::string expected = "Native.onNativeNotify('t" + std::to_string (t) + "-" + std::to_string (nextPerThread[t]++)
                                     + "'," + std::string (9000, char ('a' + t)) + ")";
        EXPECT_EQ (script, expected);
    }
    webview.Stop();
}

TEST_F (CefWebviewWithStandIn, StopsQuicklyWhenThePageHostEndsOnQuit)
{
    ScriptedDelegate delegate;
    CefWebview webview (installation.installFolder);
    webview.setDelegate (&delegate);
    webview.start (nullptr, "echo", true);
    webview.executeScript ("first");
    // The echo shows that the page host is up, so the time measured next holds the stop alone and
    // not the start.
    ASSERT_TRUE (delegate.waitForCall ("Test.script", 10s)) << "the page host runs";

    const auto started = Clock::now();
    webview.Stop();
    // The limit lies below the 1000 ms that Stop waits for a page host, so running into that
    // time-out would fail here.
    EXPECT_LT (Clock::now() - started, 900ms);

    EXPECT_TRUE (log.contains ("pagehost exits"));
    EXPECT_TRUE (log.contains ("HandleCefCommandThread end"));
    EXPECT_FALSE (log.contains ("timeout"));
    EXPECT_FALSE (log.contains ("[ERROR]"));
}

TEST_F (CefWebviewWithStandIn, APageHostIgnoringQuitIsWaitedForOnceAndTheThreadIsWokenNotKilled)
{
    ScriptedDelegate delegate;
    // Declared outside the block so that the process can still be looked up after the web view is
    // destroyed.
    pid_t pageHost = 0;
    {
        CefWebview webview (installation.installFolder);
        ASSERT_NO_FATAL_FAILURE (startWithOnePageHost (webview, delegate, "ignore-quit", pageHost));

        const auto started = Clock::now();
        webview.Stop();
        const auto took = Clock::now() - started;
        // The lower limit leaves 50 ms of slack under the one 1000 ms wait. The upper limit stays
        // below the 2000 ms that a second full wait would bring.
        EXPECT_GE (took, 950ms) << "it waited its 1000 ms for the page host";
        EXPECT_LT (took, 1800ms) << "the thread was woken at once, not given a second time-out";

        // Log lines are matched by their exact wording, so rewording one in the web view means
        // changing it here as well.
        EXPECT_TRUE (log.contains ("ERR! wait for pagehost timeout"));
        EXPECT_TRUE (log.contains ("[ERROR] wait for pagehost terminated tetimeout"));
        EXPECT_TRUE (log.contains ("Notify the HandleCefCommandThread to stop."));
        EXPECT_TRUE (log.contains ("HandleCefCommandThread(), receive stop event"));
        EXPECT_TRUE (log.contains ("The HandleCefCommandThread stop complete."));
        EXPECT_FALSE (log.contains ("stop thread safely"));
        // This must be checked inside the block, because the web view's destructor is what ends
        // the process.
        EXPECT_FALSE (processIsGone (pageHost)) << "Stop never kills the page host";
    }
    // Deleting the web view closed its standard input, which ends this page host.
    EXPECT_TRUE (processIsGone (pageHost));
    // This page host left by itself when its input closed, so the destructor must not have had to
    // use force.
    EXPECT_FALSE (log.contains ("killed"));
}

// The hang mode outlasts both the quit message and the closing of its standard input. That leaves
// killing as the destructor's last step, and the log must say so.
TEST_F (CefWebviewWithStandIn, DeletingTheWebViewReclaimsAPageHostThatNeverEnds)
{
    ScriptedDelegate delegate;
    pid_t pageHost = 0;
    {
        CefWebview webview (installation.installFolder);
        ASSERT_NO_FATAL_FAILURE (startWithOnePageHost (webview, delegate, "hang", pageHost));
        webview.Stop();
    }
    EXPECT_TRUE (processIsGone (pageHost)) << "no process is left behind";
    EXPECT_TRUE (log.contains ("[ERROR] pagehost did not end, killed"));
}

// The installation folder is empty, so start() finds no program to run. Each later call must
// return normally and leave its reason in the log instead of throwing or blocking.
TEST_F (CefWebviewWithStandIn, AMissingPageHostLeavesAWebViewThatFailsSoftly)
{
    testsupport::TemporaryFolder emptyInstallation;
    ScriptedDelegate delegate;
    CefWebview webview (emptyInstallation.path().string());
    webview.setDelegate (&delegate);

    // Before start() and after a failed start() the result is the same empty text; only the log
    // line tells the two cases apart.
    EXPECT_EQ (webview.executeScript ("before start"), "");
    EXPECT_TRUE (log.contains ("[ERROR] no pagehost yet, script dropped"));

    webview.start (nullptr, "protocol", true);
    EXPECT_TRUE (log.contains ("GetLastError:2"));
    EXPECT_EQ (webview.executeScript ("Native.onNativeNotify('x')"), "");
    EXPECT_TRUE (log.contains ("[ERROR] unable to send script to pagehost, script dropped"));

    const auto started = Clock::now();
    webview.Stop();
    // Half a second is well under the 1000 ms wait for a page host, so Stop must skip that wait
    // when no process was started.
    EXPECT_LT (Clock::now() - started, 500ms) << "no process to wait for";
    EXPECT_TRUE (log.contains ("unable to send quit msg to pagehost"));
    EXPECT_FALSE (log.contains ("timeout"));
}

TEST (IWebview, CreateMakesAWebViewThatStartsNothingByItself)
{
    // create() hands over ownership, so the pointer goes straight into a unique_ptr.
    std::unique_ptr<IWebview> webview (IWebview::create());
    ScriptedDelegate delegate;
    webview->setDelegate (&delegate);
    EXPECT_EQ (webview->getDelegate(), &delegate);
    // Bounds may be set before start(), when there is no page host yet to receive them.
    webview->setBounds (100, 100);
    webview->Stop(); // never started: returns at once
}
