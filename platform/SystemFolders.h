#pragma once

#include <string>

// Where things are on this machine: the temporary folder, the running module's file, and the
// small files that hold machine-wide setting values.
namespace zunt::platform
{
/** The user's temporary folder, as JUCE finds it: $TMPDIR, else "/tmp". */
std::string getTempFolder();

/** The full path of the module that holds this code: the shared object when it is linked into
    a plug-in, else the program's executable. Empty when it cannot be found. */
std::string getRunningModulePath();

/** The folder where machine-wide settings live: one folder per product key, one file per
    value, written by the install step. */
inline constexpr const char* kMachineSettingsFolder = "/etc";

/** The value stored in settingsFolder/productKey/valueName: the file's text up to its first
    line break. Empty when the file is missing or unreadable. */
std::string readMachineSetting (const std::string& settingsFolder, const std::string& productKey,
                                const std::string& valueName);
} // namespace zunt::platform
