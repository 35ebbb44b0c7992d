#include "DetachedLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace DetachedLauncher
{
bool start (const std::string& program, const std::string& path)
{
    // The shell checks the program, starts it in the background and ends at once, so the wait
    // below is short and the program is adopted by init. Both go as arguments, never as script
    // text.
    const char* script = "command -v \"$0\" >/dev/null 2>&1 || exit 127; \"$0\" \"$1\" </dev/null >/dev/null 2>&1 &";
    const char* arguments[] { "sh", "-c", script, program.c_str(), path.c_str(), nullptr };
    pid_t shell = 0;
    if (::posix_spawn (&shell, "/bin/sh", nullptr, nullptr, const_cast<char* const*> (arguments), environ) != 0)
        return false;
    int status = 0;
    while (::waitpid (shell, &status, 0) < 0)
        if (errno != EINTR)
            return false;
    return WIFEXITED (status) && WEXITSTATUS (status) == 0;
}
} // namespace DetachedLauncher
