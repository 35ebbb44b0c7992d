/*
 * Saves, copies, files, renames and deletes amps while keeping the amp folder, its meta and the
 * category index in step. Incoming ids and categories are checked under the mutex before anything
 * is written. A new amp gets its folder first and its index entry second, and loses the folder
 * again when it cannot be listed; a deleted amp leaves the index first.
 */
#include "PresetManager.h"

#include "PresetManagerCurrentAmp.h"
#include "PresetManagerNames.h"

#include "ZuntAmpHelper.h"

#include "Log.h"

#include <cstring>

namespace
{
using Lock = std::lock_guard<std::recursive_mutex>;

/** The amp's meta changed by edit and written back; nothing when it does not parse as an object
    (no meta is created). */
template <typename Edit>
bool editMeta (const std::string& ampId, Edit edit)
{
    const std::string path = ZuntAmpHelper::getAmpMetaPath (ampId);
    Json::Value meta;
    // The object test keeps the member assignments made by edit from raising a jsoncpp error on an
    // array or a plain value.
    if (! ZuntAmpHelper::exists (path) || ! ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (path), meta) || ! meta.isObject())
        return false;
    edit (meta);
    return ZuntAmpHelper::writeJsonFile (meta, path);
}
} // namespace

bool PresetManager::saveAmp (const std::string& iconBase64)
{
    Lock lock (mutex);
    CurrentAmp current (appModel);
    if (! current)
        return false;
    const std::string ampId = current.amp->getString ("ampId");
    if (! PresetNames::accept (ampId, "amp id") || ! current.amp->save (iconBase64))
        return false;
    // The index file is touched only after the folder was written, so other instances are not told
    // of a save that failed.
    presetList.touch (ampId, current.amp->getString ("ampName"));
    return true;
}

std::string PresetManager::saveAmpAs (const std::string& name, const std::string& category, const std::string& iconBase64)
{
    Lock lock (mutex);
    CurrentAmp current (appModel);
    if (! current || ! isFilingCategory (category))
        return {};
    const std::string id = current.amp->saveAsNew (name, category, iconBase64);
    // Only an id that passes this test may reach the index and the folder deletion below.
    if (! PresetNames::isMadeId (id))
        return {};
    if (! presetList.add (category, id))
    {
        log (__FILE__, __LINE__, "[ERROR] new amp %s could not be listed: taken away again", id.c_str());
        ZuntAmpHelper::deleteFile (ZuntAmpHelper::getAmpFolder (id));
        return {};
    }
    return id;
}

bool PresetManager::duplicateAmp (const std::string& ampId, const std::string& category)
{
    Lock lock (mutex);
    if (! PresetNames::accept (ampId, "amp id") || ! isFilingCategory (category))
        return false;
    try
    {
        // The copy is loaded into a model of its own, so the current amp and its unsaved edits
        // stay as they are.
        AmpModel copy;
        copy.reset();
        copy.load (ampId);
        std::string icon = ZuntAmpHelper::ampIconDataUrl (ampId);
        // saveAsNew gets the bare base64 text, so the data-URL prefix is cut off. An icon text
        // that is only the prefix becomes empty.
        icon.erase (0, std::strlen (ZuntAmpHelper::kPngDataUrlPrefix));
        const std::string newId = copy.saveAsNew (copy.getString ("ampName"), category, icon);
        if (! PresetNames::isMadeId (newId))
            return false;
        if (! presetList.add (category, newId))
        {
            ZuntAmpHelper::deleteFile (ZuntAmpHelper::getAmpFolder (newId));
            return false;
        }
        return true;
    }
    catch (AmpModelExceptionType error)
    {
        log (__FILE__, __LINE__, "[ERROR] amp %s not copied: it cannot be loaded (%d)", ampId.c_str(), int (error));
        return false;
    }
    catch (const Json::Exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] amp %s not copied: %s", ampId.c_str(), error.what());
        return false;
    }
}

bool PresetManager::setAmpCategory (const std::string& ampId, const std::string& category)
{
    Lock lock (mutex);
    if (! PresetNames::accept (ampId, "amp id"))
        return false;
    if (! isFilingCategory (category))
    {
        log (__FILE__, __LINE__, "[ERROR] amp %s not moved: no category \"%s\"", ampId.c_str(), category.c_str());
        return false;
    }
    // Removal must come first, because add leaves an id already in the category where it is. With
    // a, b, c, filing a under the same category gives b, c, a; for another category, skipping the
    // removal would list the amp twice.
    presetList.remove (ampId);
    const bool listed = presetList.add (category, ampId);
    // The answer reports the index alone; a meta that does not parse does not turn it false.
    editMeta (ampId, [&] (Json::Value& meta) { meta["category"] = category; });
    return listed;
}

void PresetManager::deleteAmp (const std::string& ampId)
{
    Lock lock (mutex);
    if (! PresetNames::accept (ampId, "amp id"))
        return;
    presetList.remove (ampId);
    ZuntAmpHelper::deleteFile (ZuntAmpHelper::getAmpFolder (ampId));
}

void PresetManager::renameAmp (const std::string& ampId, const std::string& name)
{
    Lock lock (mutex);
    if (! PresetNames::accept (ampId, "amp id"))
        return;
    editMeta (ampId, [&] (Json::Value& meta) { meta["displayName"] = name; });
    // The index holds ids and no names, so no entry changes here. Writing it back is what makes
    // isFileUnchanged false in the other instances.
    presetList.touch (ampId, name);
}
