/*
 * Runs the page host as a child process and talks to it over two pipe pairs. Scripts and the quit
 * text go out through the standard pair under writeLock, while native calls arrive on the native
 * pair and are answered by a dedicated thread. Starting builds the pipes, the thread and then the
 * process; Stop ends the process first and the thread second, and the destructor finishes whatever
 * is left. threadStateLock guards the running flag, and stopEvent wakes the thread out of a
 * blocked transfer.
 */
#include "CefWebview.h"

#include "ChildProcess.h"
#include "InstallFolder.h"
#include "Log.h"
#include "PosixPipe.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <system_error>

#include <unistd.h>

using namespace zunt::platform;

IWebview* IWebview::create()
{
    return new CefWebview();
}

CefWebview::CefWebview() = default;

// The folder given here replaces the installed one when the page host is launched, and stopWaitMs
// bounds each timed wait for its exit or the thread's end.
CefWebview::CefWebview (std::string folder, int stopWaitMs) : installFolder (std::move (folder)), stopWaitMs (stopWaitMs) {}

// The order matters: the thread is joined before the descriptors it uses are closed, the pipes are
// closed before reclaimPageHost so that the page host sees its input end, and stopEvent has to
// outlive the thread.
CefWebview::~CefWebview()
{
    ScopeLogger scope (__FILE__, __LINE__, "CefWebview::~CefWebview");

    // Stop has normally joined the thread already; a running one is woken, never abandoned.
    if (pipeThread.joinable())
    {
        signalWakeDescriptor (stopEvent);
        pipeThread.join();
    }

    {
        const std::lock_guard<std::mutex> lock (writeLock);
        commandWriter.reset();
    }
    closePipePair (standardPipes);
    closePipePair (nativePipes);
    reclaimPageHost();
    closeDescriptor (stopEvent);
}

void CefWebview::start (juce::Component* parent, const std::string& url, bool)
{
    if (started)
    {
        log (__FILE__, __LINE__, "[ERROR] the web view is started already");
        return;
    }
    started = true;

    parentWindow = parent != nullptr ? reinterpret_cast<std::uintptr_t> (parent->getWindowHandle()) : 0;

    createPipePair (standardPipes);
    createPipePair (nativePipes);
    {
        // Held until the start data is written, so no script can go out before it.
        const std::lock_guard<std::mutex> lock (writeLock);
        commandWriter = std::make_unique<CPipe> (standardPipes.ourWrite);
        startPipeThread();
        writeStartData (url);
    }

    log (__FILE__, __LINE__, "pipe for the child process's STDIN= %x, pipe for the child process's STDOUT= %x",
         unsigned (standardPipes.childRead), unsigned (standardPipes.childWrite));
    log (__FILE__, __LINE__, "create sub process");
    startPageHostProcess();

    // The page host holds its own copies now; ours would keep its pipes from ever breaking.
    closeDescriptor (standardPipes.childRead);
    closeDescriptor (standardPipes.childWrite);
    closeDescriptor (nativePipes.childRead);
    closeDescriptor (nativePipes.childWrite);
}

// The wake descriptor is made first because the thread hands it to both of its pipes. The running
// flag is set before the thread exists: set afterwards, it could overwrite the false of a thread
// that had already ended, and Stop would wait in vain.
void CefWebview::startPipeThread()
{
    stopEvent = createWakeDescriptor();
    log (__FILE__, __LINE__, "create pipe handling thread");
    try
    {
        {
            const std::lock_guard<std::mutex> state (threadStateLock);
            pipeThreadRunning = true;
        }
        pipeThread = std::thread (&CefWebview::HandleCefCommandThread, this);
    }
    catch (const std::system_error& error)
    {
        const std::lock_guard<std::mutex> state (threadStateLock);
        pipeThreadRunning = false;
        log (__FILE__, __LINE__, "[ERROR] Failed to create pipe handling thread, GetLastError()= %d", error.code().value());
    }
}

void CefWebview::writeStartData (const std::string& url)
{
    // The page host does not exist yet: this waits in the pipe for it.
    log (__FILE__, __LINE__, "write init data to output pipe");
    try
    {
        // The page host has to read these in the same order: the low 32 bits of the window handle
        // (0 without a parent), the URL, then its native-call write end and read end.
        commandWriter->writeInt (std::int32_t (std::uint32_t (parentWindow & 0xffffffffu)));
        commandWriter->writeString (url);
        commandWriter->writeInt (nativePipes.childWrite);
        commandWriter->writeInt (nativePipes.childRead);
    }
    catch (const CPipeException&)
    {
        log (__FILE__, __LINE__, "[ERROR] unable to write init data to pagehost");
    }
}

void CefWebview::startPageHostProcess()
{
    const std::string folder = installFolder.has_value() ? *installFolder : getInstallFolder();
    std::string executable = folder;
    if (executable.empty() || executable.back() != '/')
        executable += '/';
    executable += "Pagehost";
    log (__FILE__, __LINE__, "cmdLine=%s", executable.c_str());

    ChildLaunch launch;
    launch.executable = executable;
    launch.workingFolder = folder;
    // Standard error goes nowhere: the page host keeps its own log.
    launch.descriptors = { { standardPipes.childRead, STDIN_FILENO },
                         { standardPipes.childWrite, STDOUT_FILENO },
                         { -1, STDERR_FILENO } };
    // The native-call ends keep their numbers, which the start data has told the page host.
    for (const int end : { nativePipes.childWrite, nativePipes.childRead })
        if (end >= 0)
            launch.descriptors.push_back ({ end, end });

    int error = 0;
    const pid_t pid = startChildProcess (launch, error);
    if (pid < 0)
        log (__FILE__, __LINE__, "GetLastError:%d", error);
    // Zero stands for no child, so after a failed launch Stop and the destructor skip their waits
    // for it.
    pageHostPid = pid > 0 ? pid : 0;
}

// Sends the script one way: no result is read back, so the returned text is empty whether or not
// it was sent. The lock keeps the count and bytes of one script from mixing with another's or with
// the quit text.
std::string CefWebview::executeScript (const std::string& script)
{
    const std::lock_guard<std::mutex> lock (writeLock);
    if (commandWriter == nullptr)
    {
        log (__FILE__, __LINE__, "[ERROR] no pagehost yet, script dropped");
        return {};
    }

    try
    {
        commandWriter->writeString (script);
    }
    catch (const CPipeException&)
    {
        log (__FILE__, __LINE__, "[ERROR] unable to send script to pagehost, script dropped");
    }
    return {};
}

void CefWebview::HandleCefCommandThread()
{
    pipeThreadId = long (::gettid());
    const CPipe requests (nativePipes.ourRead, stopEvent);
    const CPipe replies (nativePipes.ourWrite, stopEvent);
    log (__FILE__, __LINE__, "HandleCefCommandThread start");

    serveNativeCalls (requests, replies);

    log (__FILE__, __LINE__, "HandleCefCommandThread end");
    {
        // Changed under the lock so that the waiter in StopTheHandleCefCommandThread cannot check
        // the flag and then miss the notification.
        const std::lock_guard<std::mutex> state (threadStateLock);
        pipeThreadRunning = false;
    }
    threadEnded.notify_all();
}

// Each request is two texts, a name and an argument. FINISHLOADING gets no reply; other names get
// exactly one, empty without a delegate. Delegate calls run on this thread, so a slow one holds up
// both later requests and the stop.
void CefWebview::serveNativeCalls (const CPipe& requests, const CPipe& replies)
{
    try
    {
        for (;;)
        {
            const std::string name = requests.readString();
            const std::string argument = requests.readString();

            if (name == "FINISHLOADING")
            {
                log (__FILE__, __LINE__, "FINISHLOADING %s", argument.c_str());
                if (delegate != nullptr)
                    delegate->onPageLoaded (this, argument);
            }
            else
            {
                std::string reply = delegate != nullptr ? delegate->onNativeCall (name, argument) : std::string();
                // The page host is waiting for exactly one reply: one it would refuse becomes empty.
                if (reply.size() > std::size_t (CPipe::kMaxTextBytes))
                {
                    log (__FILE__, __LINE__, "[ERROR] reply to %s is too long (%zu bytes), sent empty", name.c_str(),
                         reply.size());
                    reply.clear();
                }
                replies.writeString (reply);
            }

            // Catches a stop signalled while the delegate was busy, before another request is
            // read.
            if (isWakeDescriptorSignalled (stopEvent))
            {
                log (__FILE__, __LINE__, "HandleCefCommandThread(), receive stop event");
                return;
            }
        }
    }
    catch (const CPipeException&)
    {
        if (isWakeDescriptorSignalled (stopEvent))
            log (__FILE__, __LINE__, "HandleCefCommandThread(), receive stop event");
        else
            log (__FILE__, __LINE__, "HandleCefCommandThread(), Got CPipeException");
    }
}

// The page host goes first, while the thread can still answer native calls it makes on its way
// out. A timeout there is logged and does not keep the thread from being stopped.
void CefWebview::Stop()
{
    ScopeLogger scope (__FILE__, __LINE__, "CefWebview::Stop");

    if (! StopPagehost())
        log (__FILE__, __LINE__, "[ERROR] wait for pagehost terminated tetimeout");

    if (! StopTheHandleCefCommandThread())
        log (__FILE__, __LINE__, "[ERROR] wait for HandleCefCommandThread terminated tetimeout");
}

bool CefWebview::StopPagehost()
{
    ScopeLogger scope (__FILE__, __LINE__, "CefWebview::StopPagehost");

    log (__FILE__, __LINE__, "Send quit msg to pagehost through pipe");
    {
        const std::lock_guard<std::mutex> lock (writeLock);
        if (commandWriter != nullptr)
        {
            try
            {
                commandWriter->writeString ("quit");
            }
            catch (const CPipeException&)
            {
                log (__FILE__, __LINE__, "unable to send quit msg to pagehost");
            }
        }
    }

    log (__FILE__, __LINE__, "Wait till pagehost close");
    if (pageHostPid == 0)
        return true;

    // After a timeout or a failed wait pageHostPid keeps its value, so reclaimPageHost tries again
    // and can kill the process.
    switch (waitForChildExit (pageHostPid, stopWaitMs))
    {
        case ChildWait::exited:
            log (__FILE__, __LINE__, "pagehost exits");
            pageHostPid = 0;
            return true;
        case ChildWait::timedOut:
            log (__FILE__, __LINE__, "ERR! wait for pagehost timeout");
            return false;
        case ChildWait::failed:
            break;
    }
    return false;
}

// Returns whether the thread ended in time, but joins it either way. With stopWaitMs at 500 and a
// delegate call that returns after 800 ms, the result is false and the stop lasts about 800 ms.
bool CefWebview::StopTheHandleCefCommandThread()
{
    ScopeLogger scope (__FILE__, __LINE__, "CefWebview::StopTheHandleCefCommandThread");

    if (! pipeThread.joinable())
        return true;

    bool running = false;
    {
        const std::lock_guard<std::mutex> state (threadStateLock);
        running = pipeThreadRunning;
    }

    bool endedInTime = true;
    if (running)
    {
        log (__FILE__, __LINE__, "The HandleCefCommandThread is running, m_ThreadId= %lx", pipeThreadId.load());
        if (stopEvent >= 0)
        {
            signalWakeDescriptor (stopEvent);
            log (__FILE__, __LINE__, "Notify the HandleCefCommandThread to stop.");
        }

        std::unique_lock<std::mutex> state (threadStateLock);
        endedInTime = threadEnded.wait_for (state, std::chrono::milliseconds (stopWaitMs), [this] { return ! pipeThreadRunning; });
    }

    // Woken, the thread ends as soon as a delegate call in progress returns; it is waited for
    // rather than killed, so no lock it holds is left taken.
    if (! endedInTime)
        log (__FILE__, __LINE__, "Wait for the HandleCefCommandThread timeout, stop thread safely.");
    pipeThread.join();
    // Closed only after the join, since the thread transfers through these numbers and the system
    // may give a closed number to another file.
    closeDescriptor (nativePipes.ourRead);
    closeDescriptor (nativePipes.ourWrite);

    if (running && endedInTime)
        log (__FILE__, __LINE__, "The HandleCefCommandThread stop complete.");
    return endedInTime;
}

// Last resort for a page host that outlived Stop or was not stopped: one more wait of up to
// stopWaitMs, then a kill, which also follows a failed wait.
void CefWebview::reclaimPageHost()
{
    if (pageHostPid == 0)
        return;

    // Its standard input is closed by now, which ends a page host that missed "quit".
    if (waitForChildExit (pageHostPid, stopWaitMs) != ChildWait::exited)
    {
        log (__FILE__, __LINE__, "[ERROR] pagehost did not end, killed");
        killAndReclaimChild (pageHostPid);
    }
    pageHostPid = 0;
}
