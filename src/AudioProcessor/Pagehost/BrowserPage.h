#pragma once

#include "DevToolsPipe.h"

#include <chrono>
#include <mutex>
#include <string>

/** The browser's one page, driven over DevTools: it loads the page, intercepts every request
    under "http://native" (the Fetch domain) and reports main-frame loads. */
class BrowserPage
{
public:
    /** What the page reports; called on the DevTools reader thread, so it must not block. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** A request under "http://native" waits for fulfil, answerPreflight or fail. */
        virtual void onNativeRequest (const std::string& requestId, const std::string& url, const std::string& method) = 0;
        /** The main frame finished loading the address. */
        virtual void onMainFrameLoaded (const std::string& url) = 0;
    };

    BrowserPage (DevToolsPipe& devTools, Listener& listener);

    /** Attaches to the browser's page (waiting at most timeout for it to exist) and turns on
        the interception and the load events. Throws DevToolsError. */
    void open (std::chrono::milliseconds timeout);

    /** The page's own area, whatever the window or the headless default is (Chromium's headless
        mode gives a page less height than its window size). */
    void setViewportSize (int width, int height);

    void navigate (const std::string& url);
    /** Runs the script in the main frame's page context; nothing waits for it. */
    void runScript (const std::string& script);

    /** Answers an intercepted request with the body as "text/x-json". */
    void fulfil (const std::string& requestId, const std::string& body);
    /** Answers a CORS preflight of the page (file: pages have the origin "null"). */
    void answerPreflight (const std::string& requestId);
    /** Fails an intercepted request (the program cannot be reached). */
    void fail (const std::string& requestId);

    /** Writes a PNG picture of the page to path, through a temporary file beside it, so the
        path only ever holds a whole picture; nothing waits for it (a failure is logged). */
    void captureScreenshot (const std::string& path);

    /** Closes the browser. */
    void closeBrowser();

    /** Every event of the DevTools pipe goes through here. */
    void handleEvent (const std::string& method, const Json::Value& params, const std::string& sessionId);

private:
    std::string findPageTarget (std::chrono::milliseconds timeout);
    std::string session() const;
    void respond (const std::string& requestId, int status, const std::string& body);

    DevToolsPipe& devTools;
    Listener& listener;

    mutable std::mutex sessionLock;
    std::string sessionId;

    std::string mainFrameUrl; // reader thread only
};
