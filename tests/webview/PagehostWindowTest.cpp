// The page host with a display: its browser window must end up inside the program's window.
// The test plays the program's part itself (an X11 parent window, the pipes, the start data),
// on a private X server, so it needs no JUCE window.

#include "CPipe.h"
#include "ChildProcess.h"
#include "PipePair.h"
#include "PosixPipe.h"
#include "VirtualDisplay.h"
#include "WebviewTestSupport.h"

#include <gtest/gtest.h>

#include "X11Lookup.h"

#include <poll.h>

using namespace webviewtest;
using namespace zunt::platform;

namespace
{
bool waitReadable (int fd, std::chrono::milliseconds timeout)
{
    pollfd ready { fd, POLLIN, 0 };
    return ::poll (&ready, 1, int (timeout.count())) == 1;
}
} // namespace

TEST (PagehostWindow, TheBrowserWindowIsPlacedInsideTheParentWindow)
{
    testsupport::VirtualDisplay server ("1280x1024x24");
    if (server.getName().empty())
        GTEST_SKIP() << "no X server (Xvfb) to test windows with";

    TestInstallation installation (ZUNT_PAGEHOST_PATH);
    testsupport::ScopedEnvironmentVariable display ("DISPLAY", server.getName());

    Display* x = XOpenDisplay (server.getName().c_str());
    ASSERT_NE (x, nullptr);
    const Window parent = XCreateSimpleWindow (x, DefaultRootWindow (x), 10, 10, 900, 700, 0, 0, 0);
    XMapWindow (x, parent);
    XSync (x, False);

    // The program's side of the start: pipes, the page host, the start data.
    PipePair standard, native;
    createPipePair (standard);
    createPipePair (native);
    ChildLaunch launch;
    launch.executable = ZUNT_PAGEHOST_PATH;
    launch.workingFolder = installation.installFolder;
    launch.descriptors = { { standard.childRead, 0 }, { standard.childWrite, 1 }, { -1, 2 },
                         { native.childWrite, native.childWrite }, { native.childRead, native.childRead } };
    int error = 0;
    const pid_t pageHost = startChildProcess (launch, error);
    ASSERT_GT (pageHost, 0) << error;
    closeDescriptor (standard.childRead);
    closeDescriptor (standard.childWrite);

    const CPipe commands (standard.ourWrite), requests (native.ourRead);
    commands.writeInt (std::int32_t (parent));
    commands.writeString (installation.pagePath());
    commands.writeInt (native.childWrite);
    commands.writeInt (native.childRead);
    closeDescriptor (native.childWrite);
    closeDescriptor (native.childRead);

    // The fixture page's first two calls, then its load notice.
    const CPipe replies (native.ourWrite);
    std::string name;
    while (name != "FINISHLOADING")
    {
        ASSERT_TRUE (waitReadable (native.ourRead, 60s)) << installation.pageHostLog();
        name = requests.readString();
        requests.readString();
        if (name != "FINISHLOADING")
            replies.writeString ("1");
    }

    Window browserWindow = 0;
    for (int i = 0; i < 200 && browserWindow == 0; ++i, std::this_thread::sleep_for (50ms))
        browserWindow = testsupport::x11::findChildOfClass (x, parent, "CefBrowserWindow");
    ASSERT_NE (browserWindow, 0u) << installation.pageHostLog();

    XWindowAttributes attributes {};
    ASSERT_NE (XGetWindowAttributes (x, browserWindow, &attributes), 0);
    EXPECT_EQ (attributes.x, 0);
    EXPECT_EQ (attributes.y, 0);
    EXPECT_EQ (attributes.width, 860);
    EXPECT_EQ (attributes.height, 630);
    EXPECT_EQ (attributes.map_state, IsViewable);

    commands.writeString ("quit");
    EXPECT_EQ (waitForChildExit (pageHost, 5000), ChildWait::exited);
    if (! processIsGone (pageHost))
        killAndReclaimChild (pageHost);

    closePipePair (standard);
    closePipePair (native);
    XDestroyWindow (x, parent);
    XCloseDisplay (x);
}
