/*
 * Works out the user's log folder from the environment or the password database, creates it and
 * checks the result. An empty string stands for failure at each stage, and prepare passes an empty
 * input on as empty.
 */
#include "LogFolder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr mode_t ownerOnly = S_IRWXU;

std::string homeFolder()
{
    if (const char* home = std::getenv ("HOME"); home != nullptr && home[0] == '/')
        return home;
    if (const passwd* entry = ::getpwuid (::geteuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

/** Makes every missing folder of the path, each owner-only; existing ones are left as they are. */
void makeFolders (const std::string& path)
{
    // The search starts at 1 to skip the root slash. "/a/b" makes "/a", then "/a/b", where find
    // returns npos and substr takes the whole path.
    for (std::size_t slash = path.find ('/', 1);; slash = path.find ('/', slash + 1))
    {
        const std::string part = path.substr (0, slash);
        if (::mkdir (part.c_str(), ownerOnly) != 0 && errno != EEXIST)
            return;
        if (slash == std::string::npos)
            return;
    }
}
} // namespace

namespace LogFolder
{
std::string userLogFolder()
{
    std::string state;
    if (const char* xdg = std::getenv ("XDG_STATE_HOME"); xdg != nullptr && xdg[0] == '/')
        state = xdg;
    else if (const auto home = homeFolder(); ! home.empty())
        state = home + "/.local/state";
    else
        return {};

    while (state.size() > 1 && state.back() == '/')
        state.pop_back();
    return state + "/Zunt/Log";
}

std::string prepare (const std::string& folder)
{
    if (folder.empty() || folder[0] != '/')
        return {};
    makeFolders (folder);

    // Failures in makeFolders are not reported; they show here, as the folder is then absent.
    // lstat looks at a link itself, so a link to a folder is not taken for one.
    struct stat info {};
    if (::lstat (folder.c_str(), &info) != 0 || ! S_ISDIR (info.st_mode) || info.st_uid != ::geteuid())
        return {};
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod (folder.c_str(), ownerOnly) != 0)
        return {};
    return folder;
}

std::string prepareUserLogFolder()
{
    return prepare (userLogFolder());
}
} // namespace LogFolder
