#include "PageHost.h"

#include "NativeUrl.h"
#include "PosixPipe.h"
#include "X11Embedding.h"

#include <glog/logging.h>

using namespace zunt::platform;

namespace
{
constexpr std::chrono::milliseconds kPageTimeout { 10000 };
constexpr int kWindowTimeoutMs = 10000;
// The program waits 1000 ms for us after "quit"; the browser gets the larger part of that.
constexpr std::chrono::milliseconds kBrowserCloseGrace { 600 };
} // namespace

PageHost::PageHost (StartData start) : startData (std::move (start)), browserGone (createWakeDescriptor()) {}

PageHost::~PageHost()
{
    close();
    closeDescriptor (startData.requestFd);
    closeDescriptor (startData.replyFd);
    closeDescriptor (browserGone);
}

bool PageHost::open()
{
    const bool windowed = startData.parentWindow != 0 && isX11DisplayAvailable();
    ChromiumOptions options;
    options.headless = ! windowed;
    options.windowClass = kWindowClass;
    options.width = kWindowWidth;
    options.height = kWindowHeight;

    const std::string executable = ChromiumProcess::locateExecutable();
    if (executable.empty())
    {
        LOG (ERROR) << "no Chromium found: set " << ChromiumProcess::kExecutableSetting << " or put chromium on PATH";
        return false;
    }
    if (! browser.start (executable, options))
        return false;

    devTools = std::make_unique<DevToolsPipe> (browser.takeCommandWriteEnd(), browser.takeEventReadEnd());
    page = std::make_unique<BrowserPage> (*devTools, static_cast<BrowserPage::Listener&> (*this));
    bridge = std::make_unique<NativeBridge> (
        startData.requestFd, startData.replyFd,
        [this] (const std::string& requestId, const std::string& body) { page->fulfil (requestId, body); },
        [this] (const std::string& requestId) { page->fail (requestId); });
    bridge->start();

    devTools->start ([this] (const std::string& method, const Json::Value& params,
                             const std::string& sessionId) { page->handleEvent (method, params, sessionId); },
                     [this] {
                         LOG (INFO) << "the browser's pipe closed";
                         signalWakeDescriptor (browserGone);
                     });

    try
    {
        page->open (kPageTimeout);
        // The page area is the same with a window or without one.
        page->setViewportSize (kWindowWidth, kWindowHeight);
    }
    catch (const DevToolsError& error)
    {
        LOG (ERROR) << "the browser's page cannot be used: " << error.what();
        return false;
    }

    const std::string url = pageAddressToUrl (startData.pageAddress);
    LOG (INFO) << "loading " << url << (windowed ? " in a window" : " without a window");
    page->navigate (url);

    if (windowed)
        embedBrowserWindow();
    return true;
}

void PageHost::embedBrowserWindow()
{
    const auto window = embedTopLevelWindow (startData.parentWindow, kWindowClass, browser.getProcessId(), kWindowWidth,
                                             kWindowHeight, kWindowTimeoutMs);
    if (window == 0)
        LOG (ERROR) << "the browser window could not be placed in window " << startData.parentWindow;
    else
        LOG (INFO) << "browser window " << window << " placed in window " << startData.parentWindow;
}

void PageHost::runCommands (int commandFd)
{
    const CPipe commands (commandFd, browserGone);
    try
    {
        for (;;)
        {
            const std::string text = commands.readString();
            if (text == "quit")
            {
                LOG (INFO) << "quit";
                return;
            }
            const std::string capture = kCaptureCommand;
            if (text.compare (0, capture.size(), capture) == 0)
                page->captureScreenshot (text.substr (capture.size()));
            else
                page->runScript (text);
        }
    }
    catch (const CPipeException&)
    {
        LOG (INFO) << (isWakeDescriptorSignalled (browserGone) ? "the browser has ended" : "the command pipe closed");
    }
}

void PageHost::close()
{
    if (closed)
        return;
    closed = true;

    if (bridge != nullptr)
        bridge->stop();
    if (page != nullptr)
        page->closeBrowser();
    browser.finish (kBrowserCloseGrace);
    if (devTools != nullptr)
        devTools->close();
}

void PageHost::onNativeRequest (const std::string& requestId, const std::string& url, const std::string& method)
{
    if (method == "OPTIONS")
    {
        page->answerPreflight (requestId);
        return;
    }

    if (const auto call = parseNativeUrl (url))
        bridge->postCall (requestId, call->name, call->argument);
    else
        page->fail (requestId);
}

void PageHost::onMainFrameLoaded (const std::string& url)
{
    LOG (INFO) << "loaded " << url;
    bridge->postLoadNotice (url);
}
