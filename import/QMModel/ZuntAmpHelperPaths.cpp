/*
 * Names the places where user data and installed page files live, by chaining one checked name at
 * a time onto a base folder. User paths start at the documents folder, factory paths at the
 * install folder, which can be pinned and is shared under a mutex. An empty string means "no path"
 * and carries through the chain: once one step is refused, each later step is empty too.
 */
#include "ZuntAmpHelper.h"

#include "ZuntAmpFiles.h"

#include "InstallFolder.h"

#include <mutex>

namespace
{
std::mutex installFolderMutex;
std::string pinnedInstallFolder;

bool isSeparator (char c)
{
    return c == '/' || c == '\\';
}

// Upper case only, so isUuid refuses an id written with "a" to "f".
bool isHexDigit (char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}
} // namespace

namespace ZuntAmpHelper
{
std::string joinPath (const std::string& folder, const std::string& name)
{
    if (! folder.empty() && isSeparator (folder.back()))
        return folder + name;
    return folder + "/" + name;
}

// The checked form of joinPath: a name such as "../x" gives an empty string, so a result names
// something directly inside the folder.
std::string pathIn (const std::string& folder, const std::string& name)
{
    return folder.empty() || ! isPathComponent (name) ? std::string() : joinPath (folder, name);
}

bool isPathComponent (const std::string& text)
{
    if (text.empty() || text.size() > 255 || text == "." || text == "..")
        return false;
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative, fall
    // below 0x20 and be refused.
    for (const char c : text)
        if (isSeparator (c) || static_cast<unsigned char> (c) < 0x20 || c == 0x7f)
            return false;
    return true;
}

bool isUuid (const std::string& text)
{
    if (text.size() != 36)
        return false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // The dashes split the 36 characters as 8-4-4-4-12: the first is at 8, the next at 8 + 1 +
        // 4 = 13.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : ! isHexDigit (text[i]))
            return false;
    }
    return true;
}

std::string getInstallFolder()
{
    {
        // The inner scope copies the pinned folder under the lock and releases it before the
        // global lookup runs.
        std::lock_guard<std::mutex> lock (installFolderMutex);
        if (! pinnedInstallFolder.empty())
            return pinnedInstallFolder;
    }
    return ::getInstallFolder();
}

// An empty folder removes the pin, and getInstallFolder asks the global function again.
void useInstallFolder (const std::string& folder)
{
    std::lock_guard<std::mutex> lock (installFolderMutex);
    pinnedInstallFolder = folder;
}

std::string getDocumentsFolder()
{
    return files::pathOf (juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
}

std::string getUserFolder()
{
    return pathIn (getDocumentsFolder(), "Zunt");
}

std::string getLegacyUserFolder()
{
    return pathIn (getDocumentsFolder(), "ZuntVst");
}

std::string getAmpsFolder()
{
    return pathIn (getUserFolder(), "GlobalPresets");
}

// An empty id gives an empty path, not the folder that holds all the amps.
std::string getAmpFolder (const std::string& ampId)
{
    return pathIn (getAmpsFolder(), ampId);
}

std::string getAmpMetaPath (const std::string& ampId)
{
    return pathIn (getAmpFolder (ampId), "meta.json");
}

std::string getModulePresetsFolder()
{
    return pathIn (getUserFolder(), "ModulePresets");
}

std::string getModulePresetFolder (const std::string& typeId)
{
    return pathIn (getModulePresetsFolder(), typeId);
}

std::string getModulePresetPath (const std::string& typeId, const std::string& name)
{
    // The bare name is tested first, because with ".json" added an empty name would pass as a
    // component. The length is tested again with the suffix, so a 251-byte name is refused at 256.
    return isPathComponent (name) ? pathIn (getModulePresetFolder (typeId), name + ".json") : std::string();
}

std::string getImpulseResponseFolder()
{
    return pathIn (getUserFolder(), "ImpulseResponseLib");
}

std::string getWarehouseFolder (const std::string& unit)
{
    return pathIn (pathIn (getUserFolder(), "RemotePresetsWarehouse"), unit);
}

std::string getAppModelStatePath (const std::string& instanceId)
{
    return isUuid (instanceId) ? pathIn (getUserFolder(), "appModel_" + instanceId + ".json") : std::string();
}

std::string getUserAppModelPath()
{
    return pathIn (getUserFolder(), "defaultAppModel.json");
}

std::string getPageSetFolder()
{
    return pathIn (getInstallFolder(), "HTML");
}

std::string getConfigFolder()
{
    return pathIn (getPageSetFolder(), "Config");
}

std::string getFactoryAmpsFolder()
{
    return pathIn (getPageSetFolder(), "FactoryDefaultAmps");
}

std::string getFactoryLocalPresetsFolder()
{
    return pathIn (getPageSetFolder(), "FactoryDefaultLocalPresets");
}

std::string getFactoryImpulseResponseFolder()
{
    return pathIn (getPageSetFolder(), "ImpulseResponseLib");
}

std::string getFactoryAppModelPath()
{
    return pathIn (getConfigFolder(), "defaultAppModel.json");
}
} // namespace ZuntAmpHelper
