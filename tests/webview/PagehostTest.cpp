// The real page host on a real headless Chromium, driven by the web view as the program drives
// it: the fixture page set's index.html calls native commands synchronously and shows the replies.

#include "CefWebview.h"
#include "WebviewTestSupport.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <atomic>
#include <future>
#include <iostream>

using namespace webviewtest;

namespace
{
constexpr auto kLoadTimeout = 60s; // a cold browser start under the sanitizers is slow
constexpr auto kCallTimeout = 30s;

/** Answers the fixture page's commands. */
std::string fixtureReplies (const std::string& name, const std::string& argument)
{
    if (name == "Test.hello")
        return "{\"rc\":true,\"text\":\"h\xC3\xA9llo\"}";
    if (name == "Test.echo")
        return argument;
    if (name == "Test.empty")
        return {};
    return "true";
}

class PagehostOnChromium : public ::testing::Test
{
protected:
    void start (CefWebview& webview, ScriptedDelegate& delegate)
    {
        webview.setDelegate (&delegate);
        webview.start (nullptr, installation.pagePath(), true);
    }

    void expectLoaded (ScriptedDelegate& delegate)
    {
        const auto loaded = delegate.waitForPageLoaded (kLoadTimeout);
        ASSERT_TRUE (loaded.has_value()) << "no FINISHLOADING; the page host's log:\n" << installation.pageHostLog();
        EXPECT_EQ (*loaded, "file://" + installation.pagePath());
    }

    TestInstallation installation { ZUNT_PAGEHOST_PATH };
    RecordedLog log;
};
} // namespace

TEST_F (PagehostOnChromium, CarriesNativeCallsScriptsAndQuit)
{
    ScriptedDelegate delegate (fixtureReplies);
    // A generous stop wait: what is checked is that quitting ends the page host, not how fast a
    // loaded machine lets the browser go.
    CefWebview webview (installation.installFolder, 20000);
    start (webview, delegate);
    expectLoaded (delegate);

    // The page's own calls ran while it loaded, before the load notice.
    EXPECT_EQ (delegate.argumentsOf ("Test.hello"),
               std::vector<std::string> { "{\"greeting\":\"hi there\",\"sum\":\"1+2\"}" })
        << "name and argument decoded from the address";

    // A script changes the page and sends what the page now shows through a second call.
    webview.executeScript ("document.getElementById('out').textContent = "
                           "document.getElementById('reply').textContent + '|' + "
                           "document.getElementById('empty').textContent; readBack();");
    const auto shown = delegate.waitForCall ("Test.readBack", kCallTimeout);
    ASSERT_TRUE (shown.has_value()) << installation.pageHostLog();
    EXPECT_EQ (*shown, "{\"rc\":true,\"text\":\"h\xC3\xA9llo\"}|undefined")
        << "the reply as the page read it (UTF-8 kept), and an empty reply as \"undefined\"";

    const auto pageHosts = childProcessesNamed ("Pagehost");
    ASSERT_EQ (pageHosts.size(), 1u);
    const auto browsers = childProcessesNamed ("chromium", pageHosts.front());
    ASSERT_EQ (browsers.size(), 1u);

    webview.Stop();
    EXPECT_TRUE (log.contains ("pagehost exits"));
    EXPECT_FALSE (log.contains ("timeout")) << log.all();
    EXPECT_TRUE (processIsGone (browsers.front())) << "the browser ended with its page host";
}

TEST_F (PagehostOnChromium, ThePageHostEndsWhenItsBrowserDoes)
{
    ScriptedDelegate delegate (fixtureReplies);
    CefWebview webview (installation.installFolder);
    start (webview, delegate);
    expectLoaded (delegate);

    const auto pageHosts = childProcessesNamed ("Pagehost");
    ASSERT_EQ (pageHosts.size(), 1u);
    const auto browsers = childProcessesNamed ("chromium", pageHosts.front());
    ASSERT_EQ (browsers.size(), 1u);
    ::kill (browsers.front(), SIGKILL);

    for (int i = 0; i < 100 && ! log.contains ("HandleCefCommandThread end"); ++i)
        std::this_thread::sleep_for (100ms);
    EXPECT_TRUE (log.contains ("HandleCefCommandThread(), Got CPipeException")) << "the page host's pipes closed";
    webview.Stop();
    EXPECT_TRUE (log.contains ("pagehost exits"));
}

TEST_F (PagehostOnChromium, AThousandRoundTripsAreAllAnswered)
{
    ScriptedDelegate delegate (fixtureReplies);
    CefWebview webview (installation.installFolder);
    start (webview, delegate);
    expectLoaded (delegate);

    webview.executeScript ("measureRoundTrips(1000)");
    const auto result = delegate.waitForCall ("Test.roundTrips", 120s);
    ASSERT_TRUE (result.has_value());

    Json::Value figures;
    std::istringstream (*result) >> figures;
    EXPECT_EQ (figures["count"].asInt(), 1000);
    EXPECT_EQ (figures["wrong"].asInt(), 0) << "every call got its own reply";
    EXPECT_EQ (delegate.argumentsOf ("Test.echo").size(), 1000u);

    // Reported, never judged: speed belongs to benchmarks.
    const double median = figures["median"].asDouble();
    RecordProperty ("native_call_round_trip_median_ms", std::to_string (median));
    std::cout << "native-call round trip, median of 1000: " << median << " ms\n";
    webview.Stop();
}

TEST_F (PagehostOnChromium, APageHostKilledMidCallLeavesTheProgramRunning)
{
    std::promise<void> callArrived, pageHostKilled;
    auto killed = pageHostKilled.get_future().share();
    std::atomic<bool> first { true };

    ScriptedDelegate delegate ([&] (const std::string& name, const std::string& argument) {
        if (name == "Test.readBack" && first.exchange (false))
        {
            callArrived.set_value();
            killed.wait_for (kCallTimeout); // the reply goes to a page host that is gone
            return std::string ("too late");
        }
        return fixtureReplies (name, argument);
    });
    CefWebview webview (installation.installFolder);
    start (webview, delegate);
    expectLoaded (delegate);

    webview.executeScript ("readBack()");
    ASSERT_EQ (callArrived.get_future().wait_for (kCallTimeout), std::future_status::ready);
    const auto children = childProcessesNamed ("Pagehost");
    ASSERT_EQ (children.size(), 1u);
    ::kill (children.front(), SIGKILL);
    std::this_thread::sleep_for (200ms);
    pageHostKilled.set_value();

    for (int i = 0; i < 50 && ! log.contains ("HandleCefCommandThread end"); ++i)
        std::this_thread::sleep_for (100ms);
    EXPECT_TRUE (log.contains ("HandleCefCommandThread(), Got CPipeException")) << "the reply's write failed";

    // Scripts and "quit" now fail to write: logged and dropped, never a signal.
    EXPECT_EQ (webview.executeScript ("Native.onNativeNotify('late')"), "");
    EXPECT_TRUE (log.contains ("[ERROR] unable to send script to pagehost, script dropped"));
    webview.Stop();
    EXPECT_TRUE (log.contains ("unable to send quit msg to pagehost"));
    EXPECT_TRUE (log.contains ("pagehost exits"));
}

TEST_F (PagehostOnChromium, WithoutABrowserThePageHostEndsAndTheWebViewStopsAtOnce)
{
    testsupport::ScopedEnvironmentVariable noBrowser ("ZUNT_CHROMIUM", "/nonexistent/chromium");
    ScriptedDelegate delegate (fixtureReplies);
    CefWebview webview (installation.installFolder);
    start (webview, delegate);

    for (int i = 0; i < 100 && ! log.contains ("HandleCefCommandThread end"); ++i)
        std::this_thread::sleep_for (100ms);
    EXPECT_TRUE (log.contains ("HandleCefCommandThread(), Got CPipeException"));
    EXPECT_FALSE (delegate.waitForPageLoaded (0ms).has_value());

    webview.Stop();
    EXPECT_TRUE (log.contains ("pagehost exits"));
    EXPECT_NE (installation.pageHostLog().find ("no Chromium found"), std::string::npos) << installation.pageHostLog();
}

TEST_F (PagehostOnChromium, ThePageHostEndsWhenItsStandardInputCloses)
{
    ScriptedDelegate delegate (fixtureReplies);
    pid_t pageHost = 0;
    {
        // A loaded machine may take more than the usual second to close the browser; how long
        // it takes is not what this test is about.
        CefWebview webview (installation.installFolder, 15000);
        start (webview, delegate);
        expectLoaded (delegate);
        const auto pageHosts = childProcessesNamed ("Pagehost");
        ASSERT_EQ (pageHosts.size(), 1u);
        pageHost = pageHosts.front();
        // Deleted without Stop: no "quit", only the pipe closing.
    }
    EXPECT_TRUE (processIsGone (pageHost));
    EXPECT_FALSE (log.contains ("killed")) << "it ended by itself";
}
