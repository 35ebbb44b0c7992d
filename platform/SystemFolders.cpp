#include "SystemFolders.h"

#include <climits>
#include <cstdlib>
#include <fstream>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

namespace zunt::platform
{
std::string getTempFolder()
{
    const char* folder = std::getenv ("TMPDIR");
    return folder != nullptr && *folder != '\0' ? std::string (folder) : std::string ("/tmp");
}

std::string getRunningModulePath()
{
    Dl_info info {};
    link_map* module = nullptr;
    static const int anchor = 0; // any address inside this module
    const bool found = ::dladdr1 (&anchor, &info, reinterpret_cast<void**> (&module), RTLD_DL_LINKMAP) != 0;

    // The main program's entry has no name (dladdr would only repeat argv[0]); a shared
    // object's entry holds the path it was loaded from.
    if (found && module != nullptr && module->l_name != nullptr && module->l_name[0] != '\0')
    {
        char resolved[PATH_MAX];
        return ::realpath (module->l_name, resolved) != nullptr ? std::string (resolved) : std::string (module->l_name);
    }

    char executable[PATH_MAX];
    const ssize_t length = ::readlink ("/proc/self/exe", executable, sizeof (executable) - 1);
    return length > 0 ? std::string (executable, std::size_t (length)) : std::string();
}

std::string readMachineSetting (const std::string& settingsFolder, const std::string& productKey,
                                const std::string& valueName)
{
    std::ifstream file (settingsFolder + "/" + productKey + "/" + valueName);
    std::string value;
    if (file)
        std::getline (file, value);
    if (! value.empty() && value.back() == '\r')
        value.pop_back();
    return value;
}
} // namespace zunt::platform
