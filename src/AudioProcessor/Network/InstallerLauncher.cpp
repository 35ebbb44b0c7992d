#include "InstallerLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace InstallerLauncher
{
bool start (const std::string& launcher, const std::string& installerPath)
{
    // The shell checks the launcher, starts it in the background and ends at once, so the wait
    // below is short and the launcher is adopted by init. Both paths go as arguments, never as
    // script text.
    const char* script = "command -v \"$0\" >/dev/null 2>&1 || exit 127; \"$0\" \"$1\" </dev/null >/dev/null 2>&1 &";
    const char* arguments[] { "sh", "-c", script, launcher.c_str(), installerPath.c_str(), nullptr };
    pid_t shell = 0;
    if (::posix_spawn (&shell, "/bin/sh", nullptr, nullptr, const_cast<char* const*> (arguments), environ) != 0)
        return false;
    int status = 0;
    while (::waitpid (shell, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace InstallerLauncher
