/*
 * Runs one browser child process and looks after what belongs to it: the process id, our two pipe
 * ends and a throwaway profile folder. start creates the folder and the pipes, hands the browser
 * its ends and keeps ours until the take methods give them away. finish clears up whatever start
 * got done, also after a failed start; the destructor calls it again, so it has to bear running
 * twice.
 */
#include "ChromiumProcess.h"

#include "ChildProcess.h"
#include "PosixPipe.h"
#include "SystemFolders.h"

#include <glog/logging.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <unistd.h>

using namespace zunt::platform;

namespace
{
// The descriptors on which the browser reads DevTools commands and writes its replies.
constexpr int kBrowserCommandFd = 3;
// Both numbers are fixed by the browser's --remote-debugging-pipe switch, which reads from 3 and
// writes to 4.
constexpr int kBrowserEventFd = 4;

std::string makeProfileFolder()
{
    // mkdtemp replaces the six X in place and creates the folder for our user alone; an empty
    // result tells start that it failed.
    std::string pattern = getTempFolder() + "/Pagehost-profile-XXXXXX";
    return ::mkdtemp (pattern.data()) != nullptr ? pattern : std::string();
}
} // namespace

std::string ChromiumProcess::locateExecutable()
{
    // When the setting names something, the result of that lookup is final and the names below are
    // not tried; an empty setting counts as unset.
    if (const char* setting = std::getenv (kExecutableSetting); setting != nullptr && *setting != '\0')
        return findExecutable (setting);

    for (const char* name : { "chromium", "chromium-browser" })
        if (auto found = findExecutable (name); ! found.empty())
            return found;
    return {};
}

std::vector<std::string> ChromiumProcess::buildArguments (const ChromiumOptions& options, const std::string& profile,
                                                          bool runningAsRoot)
{
    std::vector<std::string> arguments {
        "--remote-debugging-pipe", "--user-data-dir=" + profile,  "--no-first-run",       "--no-default-browser-check",
        "--disable-gpu",           "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--window-size=" + std::to_string (options.width) + "," + std::to_string (options.height),
        // The pages are the program's own: nothing of the browser's own business goes out
        // (network time, extensions and their updates, translation, hints, pings).
        "--disable-extensions", "--disable-component-extensions-with-background-pages", "--disable-default-apps",
        "--disable-domain-reliability", "--disable-client-side-phishing-detection", "--no-pings",
        "--disable-features=NetworkTimeServiceQuerying,OptimizationHints,Translate,MediaRouter,DialMediaRouteProvider,"
        "AutofillServerCommunication",
    };

    // The sandbox cannot run as root; anyone else keeps it. Without the sandbox the browser
    // would show a warning bar above the page unless told it runs for a program.
    if (runningAsRoot)
    {
        arguments.push_back ("--no-sandbox");
        arguments.push_back ("--test-type");
    }

    if (options.headless)
    {
        arguments.push_back ("--headless");
        // This page and kStartPage are the two that BrowserPage::handleEvent leaves out of its
        // load reports; another start page would be reported as the program's own.
        arguments.push_back ("about:blank");
    }
    else
    {
        // An application window: the page alone, without tabs or address bar.
        arguments.push_back ("--window-position=0,0");
        arguments.push_back ("--class=" + options.windowClass);
        arguments.push_back (std::string ("--app=") + kStartPage);
    }
    return arguments;
}

ChromiumProcess::~ChromiumProcess()
{
    // No grace: a browser still running here is killed at once.
    finish (std::chrono::milliseconds (0));
}

bool ChromiumProcess::start (const std::string& executable, const ChromiumOptions& options)
{
    profileFolder = makeProfileFolder();
    if (profileFolder.empty())
    {
        LOG (ERROR) << "no profile folder for the browser: " << std::strerror (errno);
        return false;
    }

    PipeEnds commands, events;
    if (! createPipe (commands) || ! createPipe (events))
    {
        LOG (ERROR) << "no DevTools pipe for the browser: " << std::strerror (errno);
        closeDescriptor (commands.readEnd);
        closeDescriptor (commands.writeEnd);
        return false;
    }

    ChildLaunch launch;
    launch.executable = executable;
    launch.arguments = buildArguments (options, profileFolder, isRunningAsRoot());
    // Its messages go where ours go; nothing may reach our standard output.
    launch.descriptors = { { -1, STDIN_FILENO },
                         { -1, STDOUT_FILENO },
                         { STDERR_FILENO, STDERR_FILENO },
                         { commands.readEnd, kBrowserCommandFd },
                         { events.writeEnd, kBrowserEventFd } };

    int error = 0;
    pid = startChildProcess (launch, error);
    // The child has its own copies. If we kept events.writeEnd open, our reader would not see the
    // end of the stream when the browser exits.
    closeDescriptor (commands.readEnd);
    closeDescriptor (events.writeEnd);
    // Kept even when the launch failed, so that finish closes them.
    commandWriteEnd = commands.writeEnd;
    eventReadEnd = events.readEnd;

    if (pid < 0)
    {
        LOG (ERROR) << "the browser " << executable << " could not be started: " << std::strerror (error);
        pid = 0;
        return false;
    }
    LOG (INFO) << "browser " << executable << " started, pid " << pid;
    return true;
}

int ChromiumProcess::takeCommandWriteEnd()
{
    const int fd = commandWriteEnd;
    // From here on the taker closes it; finish would otherwise close the same number a second
    // time.
    commandWriteEnd = -1;
    return fd;
}

int ChromiumProcess::takeEventReadEnd()
{
    const int fd = eventReadEnd;
    eventReadEnd = -1;
    return fd;
}

void ChromiumProcess::finish (std::chrono::milliseconds grace)
{
    // Only ends that were not taken are still ours. An open command end would leave the browser
    // waiting for commands through the grace period.
    closeDescriptor (commandWriteEnd);
    closeDescriptor (eventReadEnd);

    if (pid > 0)
    {
        if (waitForChildExit (pid, int (grace.count())) != ChildWait::exited)
        {
            LOG (WARNING) << "the browser did not end in time and is killed";
            killAndReclaimChild (pid);
        }
        pid = 0;
    }

    if (! profileFolder.empty())
    {
        // Done after the process is gone, as a live browser could go on writing there. The
        // error_code form reports instead of throwing, which matters because the destructor comes
        // through here.
        std::error_code ignored;
        std::filesystem::remove_all (profileFolder, ignored);
        profileFolder.clear();
    }
}
