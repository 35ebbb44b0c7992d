/*
 * Stores the unit's cached presets as named backups and puts them back into the cache. Each backup
 * is a folder named by a new id, with one numbered subfolder per cache slot holding the slot's
 * documents and, when there is one, its icon. An index file lists the backups; an entry is added
 * only after all files of the backup are written, and delete and restore act only on listed ids.
 */
#include "PresetManager.h"

#include "Log.h"
#include "ZuntAmpHelper.h"

#include <memory>
#include <string>

namespace
{
constexpr const char* kUnitModel = "W4";
constexpr const char* kIndexName = "warehouse.json";
const std::string kIconPrefix = ZuntAmpHelper::kPngDataUrlPrefix;

std::string warehouse() { return ZuntAmpHelper::getWarehouseFolder (kUnitModel); }
std::string indexPath() { return ZuntAmpHelper::joinPath (warehouse(), kIndexName); }

// The states are kept apart because a backup starts a new list when the index is missing but first
// moves an unreadable one aside. Delete and restore go on only with read.
enum class Index
{
    missing,
    unreadable,
    read
};

/** The index only counts as read when the whole text is JSON: a half-written list is kept aside. */
Index readIndex (Json::Value& out)
{
    out = Json::Value();
    if (! ZuntAmpHelper::exists (indexPath()))
        return Index::missing;
    const std::string text = ZuntAmpHelper::readFile (indexPath());
    Json::CharReaderBuilder builder;
    // Strict mode makes text after the end of the document an error, so a list followed by
    // leftovers counts as unreadable instead of passing with the part that parsed.
    Json::CharReaderBuilder::strictMode (&builder.settings_);
    const std::unique_ptr<Json::CharReader> reader (builder.newCharReader());
    std::string errors;
    if (reader->parse (text.data(), text.data() + text.size(), &out, &errors))
        return Index::read;
    // A failed parse may have filled part of the value; clearing it keeps half a list from
    // reaching the callers.
    out = Json::Value();
    return Index::unreadable;
}

/** The index entries, whatever a readable index holds (null after the last delete: none). */
Json::Value entriesOf (const Json::Value& index) { return index.isArray() ? index : Json::Value (Json::arrayValue); }

// Entries that are not objects or have no text as "id" are passed over, so an odd entry neither
// matches nor raises an error.
bool isListed (const Json::Value& index, const std::string& backupId)
{
    for (const Json::Value& entry : entriesOf (index))
        if (entry.isObject() && entry["id"].isString() && entry["id"].asString() == backupId)
            return true;
    return false;
}

/** One slot's three documents and its icon; false when any of them cannot be written. */
bool writeSlot (const Json::Value& preset, const std::string& folder)
{
    if (! ZuntAmpHelper::createFolder (folder))
        return false;
    bool written = true;
    // The write stands to the left of the && so that each file is tried even after an earlier one
    // failed, while a single failure still makes the result false.
    for (const char* member : { "data", "meta", "template" })
        written = ZuntAmpHelper::writeJsonFile (preset[member], ZuntAmpHelper::joinPath (folder, std::string (member) + ".json"))
                  && written;
    const std::string icon = preset["icon"].isString() ? preset["icon"].asString() : std::string();
    // A shorter text carries no picture: no file rather than a broken one.
    if (icon.size() > kIconPrefix.size() && icon.compare (0, kIconPrefix.size(), kIconPrefix) == 0)
    {
        const std::vector<uint8_t> png = base64Decode (icon.substr (kIconPrefix.size()));
        written = ZuntAmpHelper::writeBinaryFile (png.data(), png.size(), ZuntAmpHelper::joinPath (folder, "icon.png"))
                  && written;
    }
    return written;
}

Json::Value readDocument (const std::string& path)
{
    Json::Value value;
    // A fresh null is returned on failure, as the parser may have left part of a document in
    // value.
    if (! ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (path), value))
        return Json::Value();
    return value;
}
} // namespace

bool PresetManager::backupRemotePresets (IUnitDeviceContext* context, const std::string&, const std::string& name)
{
    log (__FILE__, __LINE__, "***** backupRemotePresets *****");
    if (context == nullptr || ! ZuntAmpHelper::createFolder (warehouse()))
        return false;
    Json::Value index;
    if (readIndex (index) == Index::unreadable)
    {
        // Someone's list is in there: keep it for them rather than write over it.
        const std::string aside = indexPath() + ".unreadable-" + ZuntAmpHelper::createUuid();
        // The new UUID in the name keeps an earlier file moved aside from being replaced. If the
        // move fails, the backup stops here with the index still in place.
        if (! ZuntAmpHelper::moveFile (indexPath(), aside))
            return false;
        log (__FILE__, __LINE__, "[ERROR] %s does not parse: moved to %s", kIndexName, aside.c_str());
    }
    // After a missing or moved index the value is null, which entriesOf turns into an empty array,
    // so the list starts anew.
    Json::Value entries = entriesOf (index);
    Json::Value entry (Json::objectValue);
    entry["id"] = ZuntAmpHelper::createUuid();
    entry["created_at"] = ZuntAmpHelper::currentIsoTime();
    entry["name"] = name;
    // The folder is named by the id and not by the given name, so two backups may share a name,
    // and the name needs no check as a path.
    const std::string folder = ZuntAmpHelper::joinPath (warehouse(), entry["id"].asString());
    const Json::Value& presets = context->cachedPresets();
    bool written = ZuntAmpHelper::createFolder (folder);
    // The loop stops at the first slot that fails. The folder name is the slot's index in the
    // cache, which restoring relies on: 25 presets give "0" to "24".
    for (Json::ArrayIndex n = 0; written && n < presets.size(); ++n)
        written = writeSlot (presets[n], ZuntAmpHelper::joinPath (folder, std::to_string (n)));
    if (written)
    {
        entries.append (entry);
        written = ZuntAmpHelper::writeJsonFile (entries, indexPath());
    }
    if (! written)
    {
        log (__FILE__, __LINE__, "[ERROR] the backup %s could not be written", entry["id"].asString().c_str());
        // This also runs when only the index write failed, so no folder stays behind without an
        // entry.
        ZuntAmpHelper::deleteFile (folder);
    }
    return written;
}

Json::Value PresetManager::getAllBackupPresets (const std::string&)
{
    log (__FILE__, __LINE__, "***** getAllBackupPresets *****");
    Json::Value index;
    const Json::Value result = readIndex (index) == Index::missing ? Json::Value (Json::arrayValue) : index;
    log (__FILE__, __LINE__, "***** getAllBackupPresets return '%s'", result.toStyledString().c_str());
    return result;
}

bool PresetManager::deleteBackupPresets (const std::string&, const std::string& backupId)
{
    log (__FILE__, __LINE__, "***** deleteBackupPresets *****");
    Json::Value index;
    // The id is tested as a path component before it is used to build the path of the folder to
    // delete.
    if (! ZuntAmpHelper::isPathComponent (backupId) || readIndex (index) != Index::read || ! isListed (index, backupId))
        return false;
    Json::Value kept (Json::arrayValue);
    // Every entry with this id is dropped; entries of another shape are kept as they are.
    for (const Json::Value& entry : entriesOf (index))
        if (! (entry.isObject() && entry["id"].isString() && entry["id"].asString() == backupId))
            kept.append (entry);
    ZuntAmpHelper::deleteFile (ZuntAmpHelper::joinPath (warehouse(), backupId));
    ZuntAmpHelper::writeJsonFile (kept.empty() ? Json::Value() : kept, indexPath());
    return true;
}

bool PresetManager::restoreBackupPresets (IUnitDeviceContext* context, const std::string&, const std::string& backupId)
{
    log (__FILE__, __LINE__, "***** restoreBackupPresets '%s' *****", backupId.c_str());
    Json::Value index;
    const std::string folder = ZuntAmpHelper::pathIn (warehouse(), backupId);
    // All the tests come before the first write to the cache, so a refused restore leaves every
    // slot as it was.
    if (context == nullptr || folder.empty() || readIndex (index) != Index::read || ! isListed (index, backupId)
        || ! ZuntAmpHelper::isFolder (folder))
        return false;
    Json::Value& presets = context->cachedPresets();
    // Folder "7" goes back to slot 7, which is model 2 of type 1 (2 + 5 × 1).
    for (int n = 0; n < IUnitDeviceContext::kSlotCount; ++n)
    {
        const std::string slot = ZuntAmpHelper::joinPath (folder, std::to_string (n));
        Json::Value preset (Json::objectValue);
        for (const char* member : { "data", "meta", "template" })
            preset[member] = readDocument (ZuntAmpHelper::joinPath (slot, std::string (member) + ".json"));
        preset["icon"] = ZuntAmpHelper::iconDataUrl (slot);
        // The slot is replaced as a whole, so members it had beyond the four set here do not
        // survive a restore.
        presets[Json::ArrayIndex (n)] = preset;
    }
    return true;
}
