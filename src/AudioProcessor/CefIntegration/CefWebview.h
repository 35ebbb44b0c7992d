#pragma once

#include "CPipe.h"
#include "IWebview.h"
#include "PipePair.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include <sys/types.h>

/** The web view over the page-host program ("Pagehost" in the install folder).

    Pipe pair A is the page host's standard input and output: the start data, then scripts,
    then "quit", each written whole under one write lock. Pipe pair B carries the page's native
    calls: the page host writes a command name and a JSON argument and waits for one reply
    text; it also writes the load notice "FINISHLOADING" with the address, which gets no reply.
    The pipe thread (HandleCefCommandThread) is the only reader of pair B and runs the
    delegate.

    Threads: start, Stop and the destructor on the owner's thread; executeScript on any. */
class CefWebview : public IWebview
{
public:
    /** The page host is looked for in the install folder (getInstallFolder) when start runs. */
    CefWebview();
    /** The page host is looked for in installFolder. */
    /** stopWaitMs: how long Stop waits for the page host and for the pipe thread (1000 ms; tests
        on a loaded machine give more). */
    explicit CefWebview (std::string installFolder, int stopWaitMs = kDefaultStopWaitMs);

    /** Closes every pipe end still held and reclaims the page host's process; a page host that
        is still running (Stop not called, or it ignored "quit") is given 1000 ms to end once its
        standard input closes, and is then killed, so no process is left behind. */
    ~CefWebview() override;

    void start (juce::Component* parent, const std::string& url, bool flag) override;
    void setBounds (int width, int height) override {}
    std::string executeScript (const std::string& script) override;
    void setDelegate (IWebviewDelegate* newDelegate) override { delegate = newDelegate; }
    IWebviewDelegate* getDelegate() const override { return delegate; }

    /** Sends "quit" and waits at most the stop wait (1000 ms) for the page host to end, then stops the pipe
        thread: woken through the stop event and joined (never killed), so it leaves no lock
        held. Both time-outs are logged; it always returns. */
    void Stop() override;

    CefWebview (const CefWebview&) = delete;
    CefWebview& operator= (const CefWebview&) = delete;

    static constexpr int kDefaultStopWaitMs = 1000;

private:

    void startPipeThread();
    void writeStartData (const std::string& url);
    void startPageHostProcess();
    void HandleCefCommandThread();
    void serveNativeCalls (const CPipe& requests, const CPipe& replies);
    bool StopPagehost();
    bool StopTheHandleCefCommandThread();
    void reclaimPageHost();

    std::optional<std::string> installFolder; // empty: looked up at start
    const int stopWaitMs = kDefaultStopWaitMs;
    std::uintptr_t parentWindow = 0;
    IWebviewDelegate* delegate = nullptr;
    bool started = false;

    PipePair standardPipes; // A: the page host's standard input and output
    PipePair nativePipes;   // B: native calls (childWrite: requests, childRead: replies)

    std::mutex writeLock; // whole messages on the command writer
    std::unique_ptr<CPipe> commandWriter;

    pid_t pageHostPid = 0; // 0: none, or already reclaimed

    int stopEvent = -1; // wakes the pipe thread out of a blocked transfer
    std::thread pipeThread;
    std::atomic<long> pipeThreadId { 0 };
    std::mutex threadStateLock;
    std::condition_variable threadEnded;
    bool pipeThreadRunning = false;
};
