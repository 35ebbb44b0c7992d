#pragma once

#include <string>

/** Opens a downloaded installer with the launcher program the settings name, without waiting for
    it: the launcher runs on detached from this process, so no child is left to reap. Any thread. */
namespace InstallerLauncher
{
/** True when the launcher exists and was started with the installer's path as its one argument. */
bool start (const std::string& launcher, const std::string& installerPath);
} // namespace InstallerLauncher
