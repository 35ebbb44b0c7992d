#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// Starting and reclaiming child processes without a shell: the program is given as a path and
// an argument vector, so nothing is ever quoted or split.
namespace zunt::platform
{
/** One descriptor of the child: childFd is set to a copy of parentFd, or opened on /dev/null
    when parentFd is -1. childFd may equal parentFd (the child then sees the same number, as a
    handle value written into start data expects). */
struct ChildDescriptor
{
    int parentFd = -1;
    int childFd = -1;
};

struct ChildLaunch
{
    std::string executable;              // a path; see findExecutable for names on PATH
    std::vector<std::string> arguments;  // argv[1...]; argv[0] is the executable
    std::string workingFolder;           // empty: the caller's
    std::vector<ChildDescriptor> descriptors; // every other descriptor stays closed in the child
};

/** Any thread. Starts the process with a clean signal state (nothing blocked, SIGPIPE at its
    default) and this process's environment. Returns its id, or -1 with errorCode set to the
    errno of the failure (a missing or non-executable file fails here, not later). */
pid_t startChildProcess (const ChildLaunch& launch, int& errorCode);

enum class ChildWait
{
    exited,   // ended and reclaimed (or already reclaimed by someone else)
    timedOut, // still running
    failed
};

/** Waits at most timeoutMs for the child to end and reclaims it when it does. */
ChildWait waitForChildExit (pid_t pid, int timeoutMs);

/** Ends the child at once (SIGKILL) and reclaims it. */
void killAndReclaimChild (pid_t pid);

/** The full path of an executable: a name holding '/' is taken as it stands, any other is
    looked up on PATH. Empty when nothing executable is found. */
std::string findExecutable (const std::string& nameOrPath);

/** True when this process runs as the super-user. */
bool isRunningAsRoot();
} // namespace zunt::platform
