#pragma once

#include "BrowserPage.h"
#include "ChromiumProcess.h"
#include "DevToolsPipe.h"
#include "NativeBridge.h"
#include "StartData.h"

#include <memory>

/** The page host: one browser showing the program's page, its native calls carried to the
    program and the program's scripts run in it.

    Threads: the main thread opens, reads commands and closes; the DevTools reader thread
    reports the page's requests and loads; the bridge's worker talks to the program. */
class PageHost : private BrowserPage::Listener
{
public:
    /** The class of the browser window, by which the program's editor finds it. */
    static constexpr const char* kWindowClass = "CefBrowserWindow";
    static constexpr int kWindowWidth = 860;
    static constexpr int kWindowHeight = 630;

    /** A command of the program's that is no script: the rest of the text names the PNG file
        to write a picture of the page to. No script can begin so. */
    static constexpr const char* kCaptureCommand = "#capture ";

    explicit PageHost (StartData start);
    ~PageHost() override;

    /** Starts the browser on the page, in a window inside the parent window when there is a
        display and a parent, else without a window. False (logged) when it cannot. */
    bool open();

    /** Runs each text read from commandFd as a script in the page (or a capture command), until
        "quit", the end of that pipe, or the end of the browser. */
    void runCommands (int commandFd);

    /** Ends the browser (killed when it takes too long) and the bridge. */
    void close();

    PageHost (const PageHost&) = delete;
    PageHost& operator= (const PageHost&) = delete;

private:
    void onNativeRequest (const std::string& requestId, const std::string& url, const std::string& method) override;
    void onMainFrameLoaded (const std::string& url) override;
    void embedBrowserWindow();

    StartData startData;
    int browserGone; // wake descriptor, signalled when the browser's pipe closes
    ChromiumProcess browser;
    std::unique_ptr<DevToolsPipe> devTools;
    std::unique_ptr<BrowserPage> page;
    std::unique_ptr<NativeBridge> bridge;
    bool closed = false;
};
