#include "InstallFolder.h"

#include "Log.h"
#include "SystemFolders.h"

std::string getInstallFolder()
{
    return getInstallFolder (zunt::platform::kMachineSettingsFolder);
}

std::string getInstallFolder (const std::string& settingsFolder)
{
    std::string folder = zunt::platform::readMachineSetting (settingsFolder, kProductSettingsKey, kInstallFolderValue);
    log (__FILE__, __LINE__, "get mainFolder from reg:%s", folder.c_str());

    if (folder.empty())
    {
        log (__FILE__, __LINE__, "fall back");
        folder = zunt::platform::getRunningModulePath();
        const auto lastSeparator = folder.find_last_of ('/');
        if (lastSeparator != std::string::npos)
            folder.erase (lastSeparator);
    }
    return folder;
}
