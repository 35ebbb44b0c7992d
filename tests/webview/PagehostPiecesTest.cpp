// The page host's own pieces that need no browser: reading addresses and building the
// browser's command line.

#include "ChromiumProcess.h"
#include "NativeUrl.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST (NativeUrl, ReadsTheNameAndTheArgumentOfACall)
{
    struct Case
    {
        const char* url;
        const char* name;
        const char* argument;
    };
    // The argument is whatever follows the first '=' in the query, under any parameter name, so p
    // and x both work and "x%3Dy=z" gives "x=y=z". Percent codes are decoded to bytes, an
    // incomplete "%2" stays as written, and '+' stays a plus so that 1e+5 survives. A fragment is
    // cut off.
    const Case cases[] {
        { "http://native/DSP.getInfo?p=%7B%22a%22%3A1%7D", "DSP.getInfo", "{\"a\":1}" },
        { "http://native/Fx.SetParameter?x={\"id\":3,\"value\":1e+5}", "Fx.SetParameter", "{\"id\":3,\"value\":1e+5}" },
        { "http://native/Window.close", "Window.close", "" },
        { "http://native/Window.close?", "Window.close", "" },
        { "http://native/A.b?p=x%3Dy=z", "A.b", "x=y=z" },
        { "http://native/A.b?p=%E2%82%AC%2", "A.b", "\xE2\x82\xAC%2" },
        { "http://native/A.b?p=1#fragment", "A.b", "1" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.url);
        const auto call = parseNativeUrl (c.url);
        // Stops the test here on a failed parse, since reading name or argument from an empty
        // result is not allowed.
        ASSERT_TRUE (call.has_value());
        EXPECT_EQ (call->name, c.name);
        EXPECT_EQ (call->argument, c.argument);
    }

    // The host must match as a whole, so "nativeX" is refused although it begins with "native".
    // The scheme counts too: a file address is no call.
    EXPECT_FALSE (parseNativeUrl ("http://nativeX/A.b?p=1").has_value());
    EXPECT_FALSE (parseNativeUrl ("file:///native/A.b").has_value());
}

TEST (NativeUrl, TurnsPagePathsIntoFileAddresses)
{
    // Spaces, '#' and '?' are percent-encoded, because a bare '#' or '?' in a file name would
    // start a fragment or a query. Backslashes become slashes, and an address that already has a
    // scheme passes through unchanged.
    EXPECT_EQ (pageAddressToUrl ("/opt/Zunt Amp/HTML/index.html"), "file:///opt/Zunt%20Amp/HTML/index.html");
    EXPECT_EQ (pageAddressToUrl ("/opt/amp\\HTML\\index.html"), "file:///opt/amp/HTML/index.html");
    EXPECT_EQ (pageAddressToUrl ("/a/#b?.html"), "file:///a/%23b%3F.html");
    EXPECT_EQ (pageAddressToUrl ("https://example.invalid/login"), "https://example.invalid/login");
    EXPECT_EQ (pageAddressToUrl ("about:blank"), "about:blank");
    // The full result depends on where the test runs, so only its beginning is compared: rfind
    // with position 0 returns 0 exactly when the text starts with the prefix.
    EXPECT_EQ (pageAddressToUrl ("HTML/index.html").rfind ("file:///", 0), 0u) << "relative to the current folder";
}

// Whether the user is root is passed in as an argument, so both cases can be checked whoever runs
// the test. No browser is started; only the argument list is built.
TEST (ChromiumProcess, ArgumentsFollowTheWayTheBrowserIsShown)
{
    auto has = [] (const std::vector<std::string>& arguments, const std::string& argument) {
        return std::find (arguments.begin(), arguments.end(), argument) != arguments.end();
    };

    // Default options already mean headless at 860 by 630, which the shared checks below rely on.
    ChromiumOptions headless;
    const auto asRoot = ChromiumProcess::buildArguments (headless, "/tmp/profile", true);
    const auto asUser = ChromiumProcess::buildArguments (headless, "/tmp/profile", false);
    for (const auto* arguments : { &asRoot, &asUser })
    {
        EXPECT_TRUE (has (*arguments, "--remote-debugging-pipe"));
        EXPECT_TRUE (has (*arguments, "--user-data-dir=/tmp/profile"));
        EXPECT_TRUE (has (*arguments, "--headless"));
        EXPECT_TRUE (has (*arguments, "--window-size=860,630"));
    }
    EXPECT_TRUE (has (asRoot, "--no-sandbox"));
    EXPECT_TRUE (has (asRoot, "--test-type")) << "no sandbox warning bar over the page";
    EXPECT_FALSE (has (asUser, "--no-sandbox")) << "the sandbox is turned off only for root";

    ChromiumOptions windowed;
    // Turning headless off swaps --headless for the arguments that name and place a window.
    windowed.headless = false;
    windowed.windowClass = "CefBrowserWindow";
    const auto shown = ChromiumProcess::buildArguments (windowed, "/tmp/profile", false);
    EXPECT_FALSE (has (shown, "--headless"));
    EXPECT_TRUE (has (shown, "--class=CefBrowserWindow"));
    EXPECT_TRUE (has (shown, "--window-position=0,0"));
    // Only a real document opens the window without tabs and address bar.
    EXPECT_TRUE (has (shown, "--app=data:text/html,"));
    EXPECT_FALSE (has (shown, "--app=about:blank"));
}
