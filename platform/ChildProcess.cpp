#include "ChildProcess.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zunt::platform
{
namespace
{
/** Owns the descriptors and spawn attributes of one start, so every exit path frees them. */
class SpawnSetup
{
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init (&actions);
        posix_spawnattr_init (&attributes);
    }

    ~SpawnSetup()
    {
        for (int fd : temporaries)
            ::close (fd);
        posix_spawn_file_actions_destroy (&actions);
        posix_spawnattr_destroy (&attributes);
    }

    SpawnSetup (const SpawnSetup&) = delete;
    SpawnSetup& operator= (const SpawnSetup&) = delete;

    /** Maps the descriptors in two steps: each source is first copied above every target in
        this process, then moved onto its target in the child, so a source that happens to sit
        on another mapping's target number is never overwritten before it is used. */
    int mapDescriptors (const std::vector<ChildDescriptor>& descriptors)
    {
        int highestTarget = STDERR_FILENO;
        for (const auto& d : descriptors)
            highestTarget = std::max (highestTarget, d.childFd);

        for (const auto& d : descriptors)
        {
            if (d.parentFd < 0)
            {
                if (const int e = posix_spawn_file_actions_addopen (&actions, d.childFd, "/dev/null", O_RDWR, 0))
                    return e;
                continue;
            }

            const int copy = ::fcntl (d.parentFd, F_DUPFD_CLOEXEC, highestTarget + 1);
            if (copy < 0)
                return errno;
            temporaries.push_back (copy);

            // dup2 onto the target clears close-on-exec there; the close-on-exec copy goes away by itself.
            if (const int e = posix_spawn_file_actions_adddup2 (&actions, copy, d.childFd))
                return e;
        }

        // Descriptors a host opened without close-on-exec must not reach the child either:
        // below the highest target one by one (closing one that is not open is no error),
        // above it all at once.
        for (int fd = 0; fd <= highestTarget; ++fd)
        {
            const bool isTarget = std::any_of (descriptors.begin(), descriptors.end(),
                                               [fd] (const ChildDescriptor& d) { return d.childFd == fd; });
            if (! isTarget)
                if (const int e = posix_spawn_file_actions_addclose (&actions, fd))
                    return e;
        }
        return posix_spawn_file_actions_addclosefrom_np (&actions, highestTarget + 1);
    }

    int setWorkingFolder (const std::string& folder)
    {
        return folder.empty() ? 0 : posix_spawn_file_actions_addchdir_np (&actions, folder.c_str());
    }

    /** The child must not inherit a mask that blocks signals (such as our SIGPIPE hold) or a
        SIGPIPE that the parent ignores. */
    int resetSignals()
    {
        sigset_t none, defaults;
        sigemptyset (&none);
        sigemptyset (&defaults);
        sigaddset (&defaults, SIGPIPE);
        posix_spawnattr_setsigmask (&attributes, &none);
        posix_spawnattr_setsigdefault (&attributes, &defaults);
        return posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;

private:
    std::vector<int> temporaries;
};

bool isExecutableFile (const std::string& path)
{
    struct stat info {};
    return ::stat (path.c_str(), &info) == 0 && S_ISREG (info.st_mode) && ::access (path.c_str(), X_OK) == 0;
}
} // namespace

pid_t startChildProcess (const ChildLaunch& launch, int& errorCode)
{
    SpawnSetup setup;
    errorCode = setup.mapDescriptors (launch.descriptors);
    if (errorCode == 0)
        errorCode = setup.setWorkingFolder (launch.workingFolder);
    if (errorCode == 0)
        errorCode = setup.resetSignals();
    if (errorCode != 0)
        return -1;

    std::vector<char*> argv;
    argv.push_back (const_cast<char*> (launch.executable.c_str()));
    for (const auto& argument : launch.arguments)
        argv.push_back (const_cast<char*> (argument.c_str()));
    argv.push_back (nullptr);

    pid_t pid = -1;
    errorCode = posix_spawn (&pid, launch.executable.c_str(), &setup.actions, &setup.attributes, argv.data(), environ);
    return errorCode == 0 ? pid : -1;
}

ChildWait waitForChildExit (pid_t pid, int timeoutMs)
{
    using clock = std::chrono::steady_clock;
    const auto deadline = clock::now() + std::chrono::milliseconds (timeoutMs);
    auto pause = std::chrono::milliseconds (1);

    for (;;)
    {
        int status = 0;
        const pid_t result = ::waitpid (pid, &status, WNOHANG);
        if (result == pid)
            return ChildWait::exited;
        // A host that reaps all its children (a SIGCHLD handler) may have taken ours first.
        if (result < 0 && errno == ECHILD)
            return ChildWait::exited;
        if (result < 0 && errno != EINTR)
            return ChildWait::failed;

        const auto now = clock::now();
        if (now >= deadline)
            return ChildWait::timedOut;

        std::this_thread::sleep_for (std::min<clock::duration> (pause, deadline - now));
        pause = std::min (pause * 2, std::chrono::milliseconds (10));
    }
}

void killAndReclaimChild (pid_t pid)
{
    if (pid <= 0)
        return;

    ::kill (pid, SIGKILL);
    int status = 0;
    while (::waitpid (pid, &status, 0) < 0 && errno == EINTR)
    {
    }
}

std::string findExecutable (const std::string& nameOrPath)
{
    if (nameOrPath.empty())
        return {};
    if (nameOrPath.find ('/') != std::string::npos)
        return isExecutableFile (nameOrPath) ? nameOrPath : std::string();

    const char* path = std::getenv ("PATH");
    const std::string folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";

    std::size_t start = 0;
    while (start <= folders.size())
    {
        const auto end = std::min (folders.find (':', start), folders.size());
        const std::string folder = end > start ? folders.substr (start, end - start) : ".";
        const std::string candidate = folder + "/" + nameOrPath;
        if (isExecutableFile (candidate))
            return candidate;
        start = end + 1;
    }
    return {};
}

bool isRunningAsRoot()
{
    return ::geteuid() == 0;
}
} // namespace zunt::platform
