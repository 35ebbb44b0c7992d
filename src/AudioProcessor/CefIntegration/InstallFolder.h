#pragma once

#include <string>

/** The product's machine-wide settings key and its install-folder value, as the install step
    writes them (see readMachineSetting in SystemFolders.h). */
inline constexpr const char* kProductSettingsKey = "Quellmark/ZUNT AMP Plugins Pack (64bit)";
inline constexpr const char* kInstallFolderValue = "InstallDir";

/** Any thread. The installation folder (UTF-8, no trailing separator): the "InstallDir" value
    of the product's settings key, else the folder of the running module (the program, or the
    plug-in's own shared object). Never fails; the folder is not checked for existence. */
std::string getInstallFolder();

/** As getInstallFolder, with the settings read under settingsFolder instead of the machine's. */
std::string getInstallFolder (const std::string& settingsFolder);
