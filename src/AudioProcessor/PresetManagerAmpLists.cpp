/*
 * Lists amp ids by walking the amps folder anew on each call. getAmps goes through the sorted
 * folders, reads the id from each meta and lets a filter decide by the marker files inside; the
 * named lists differ only in the filter they pass. The category index plays no part, so the order
 * is that of the folders.
 */
#include "PresetManager.h"

#include "PresetManagerNames.h"

#include "ZuntAmpFiles.h"
#include "ZuntAmpHelper.h"

#include <algorithm>

namespace
{
bool hasMarker (const std::string& folder, const char* marker)
{
    return ZuntAmpHelper::exists (ZuntAmpHelper::pathIn (folder, marker));
}

// The exact opposite of CustomOrDownload, so an amp folder belongs to one of the two lists and not
// to both.
class NotCustomAndDownload : public PresetManager::AmpsFilterProc
{
public:
    bool accept (const std::string& folder) const override
    {
        return ! hasMarker (folder, ZuntAmpHelper::kUserMarker) && ! hasMarker (folder, ZuntAmpHelper::kDownloadMarker);
    }
};

class CustomOrDownload : public PresetManager::AmpsFilterProc
{
public:
    bool accept (const std::string& folder) const override
    {
        return hasMarker (folder, ZuntAmpHelper::kUserMarker) || hasMarker (folder, ZuntAmpHelper::kDownloadMarker);
    }
};

// Whatever this accepts, CustomOrDownload accepts too: downloaded amps also appear among the
// custom ones.
class Download : public PresetManager::AmpsFilterProc
{
public:
    bool accept (const std::string& folder) const override { return hasMarker (folder, ZuntAmpHelper::kDownloadMarker); }
};

/** The amp folders' paths, sorted by byte order of their names (hidden ones included). */
std::vector<std::string> sortedAmpFolders()
{
    std::vector<std::string> folders;
    const auto amps = ZuntAmpHelper::files::fileAt (ZuntAmpHelper::getAmpsFolder());
    if (! amps || ! amps->isDirectory())
        return folders;
    for (const auto& folder : ZuntAmpHelper::files::subFoldersOf (*amps))
        folders.push_back (ZuntAmpHelper::files::pathOf (folder));
    // All paths share the same parent, so comparing whole paths orders them by folder name.
    std::sort (folders.begin(), folders.end());
    return folders;
}

/** The meta's id, or empty when it has none that can name an amp folder. */
std::string usableIdOf (const std::string& folder)
{
    // Catching here costs the list one amp; an exception passing through would end the whole
    // listing.
    try
    {
        const std::string id = ZuntAmpHelper::readAmpId (folder);
        return PresetNames::isSafeComponent (id) ? id : std::string();
    }
    catch (const Json::Exception&)
    {
        return {}; // an "id" that is an array or an object
    }
}
} // namespace

Json::Value PresetManager::getAmps (const AmpsFilterProc& filter)
{
    Json::Value ids (Json::arrayValue);
    for (const auto& folder : sortedAmpFolders())
    {
        const std::string id = usableIdOf (folder);
        if (! id.empty() && filter.accept (folder))
            ids.append (id);
    }
    return ids;
}

Json::Value PresetManager::getFactoryDefaultAmps()
{
    return getAmps (NotCustomAndDownload());
}

Json::Value PresetManager::getCustomAmps()
{
    return getAmps (CustomOrDownload());
}

Json::Value PresetManager::getDownloadAmps()
{
    return getAmps (Download());
}
