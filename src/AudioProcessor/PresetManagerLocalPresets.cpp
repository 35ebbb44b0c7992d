/*
 * Keeps named presets of single blocks as JSON files, one folder per folder type, and moves
 * settings between those files and the matching block of the current amp. Each operation takes the
 * store's recursive mutex and has type and name checked before they become a path. A refused name
 * yields an empty path, for which nothing is written, moved or deleted. Operations that touch a
 * block hold a CurrentAmp meanwhile, because the block pointer leads into the amp it keeps alive.
 */
#include "PresetManager.h"

#include "PresetManagerCurrentAmp.h"
#include "PresetManagerNames.h"

#include "BlockModel.h"
#include "ZuntAmpFiles.h"
#include "ZuntAmpHelper.h"

#include "Log.h"

#include <algorithm>
#include <filesystem>

namespace
{
using Lock = std::lock_guard<std::recursive_mutex>;

/** Both parts checked; the preset file's path, or empty when either is refused. */
std::string presetPathOf (const std::string& typeId, const std::string& name)
{
    // The type is tested first and a refusal ends the test, so when both parts are bad the log
    // names just the type.
    if (! PresetNames::accept (typeId, "block type") || ! PresetNames::accept (name, "preset name"))
        return {};
    return ZuntAmpHelper::getModulePresetPath (PresetNames::localPresetFolderType (typeId), name);
}

/** The file name without its last extension (a leading dot starts no extension). */
std::string presetNameOf (const std::string& fileName)
{
    // Cuts the last extension alone: "Lead.v2.json" gives "Lead.v2".
    return std::filesystem::path (fileName).stem().string();
}
} // namespace

// A refused type or a missing folder gives an empty array, not null, so the caller can iterate
// over the result without a test.
Json::Value PresetManager::getLocalPresets (const std::string& typeId)
{
    Lock lock (mutex);
    Json::Value names (Json::arrayValue);
    if (! PresetNames::accept (typeId, "block type"))
        return names;
    const std::string folder = ZuntAmpHelper::getModulePresetFolder (PresetNames::localPresetFolderType (typeId));
    if (! ZuntAmpHelper::isFolder (folder))
        return names;

    // Every file, hidden ones too; no sub-folders.
    std::vector<std::string> fileNames;
    // With an error code the iterator's constructor does not throw: a folder that cannot be opened
    // gives the end iterator, hence an empty list.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator (folder, error))
        if (std::error_code ignored; entry.is_regular_file (ignored))
            fileNames.push_back (entry.path().filename().string());
    // Directory order is unspecified, so sorting makes the list repeatable. It compares bytes of
    // the full file names: "Zed.json" comes before "amp.json", and "a-b.json" before "a.json"
    // because '-' is below '.'.
    std::sort (fileNames.begin(), fileNames.end());
    for (const auto& fileName : fileNames)
        names.append (presetNameOf (fileName));
    return names;
}

void PresetManager::loadLocalPreset (const std::string& typeId, const std::string& name)
{
    Lock lock (mutex);
    log (__FILE__, __LINE__, "load local preset of %s from %s", typeId.c_str(), name.c_str());
    const std::string path = presetPathOf (typeId, name);
    const auto file = ZuntAmpHelper::files::fileAt (path);
    // Tested before the amp is looked up, so a missing file leaves the block as it was.
    if (! file || ! file->existsAsFile())
    {
        log (__FILE__, __LINE__, "load local preset file missing");
        return;
    }

    CurrentAmp current (appModel);
    BlockModel* block = blockOfType (current, typeId);
    if (block == nullptr)
        return;

    // An empty or damaged file applies what could be read of it; the preset never switches the
    // block on or off and never changes its type.
    Json::Value preset;
    ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (path), preset);
    // An array or a number at the top level would make the string-keyed writes below throw, and
    // those stand outside the try.
    if (! preset.isObject())
        preset = Json::Value (Json::objectValue);
    preset["isActive"] = block->isActive();
    preset["id"] = block->getString ("id");
    try
    {
        block->deserializeJson (preset);
    }
    catch (const Json::Exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] local preset %s of %s not fully applied: %s", name.c_str(), typeId.c_str(), error.what());
    }
    // Comes after the deserializing because a renamed file still carries its old "name", which
    // would otherwise win. It also runs when the preset was applied in part.
    nameBlock (*block, typeId, name);
}

bool PresetManager::saveLocalPreset (const std::string& typeId, const std::string& name)
{
    Lock lock (mutex);
    log (__FILE__, __LINE__, "save local preset of %s to %s", typeId.c_str(), name.c_str());
    const std::string path = presetPathOf (typeId, name);
    CurrentAmp current (appModel);
    // The block is not looked up for a refused name, so one null test covers a refused name and a
    // missing block alike.
    BlockModel* block = path.empty() ? nullptr : blockOfType (current, typeId);
    if (block == nullptr)
        return false;

    // Named before it is serialized, so the written JSON carries the new name.
    nameBlock (*block, typeId, name);
    ZuntAmpHelper::createFolder (ZuntAmpHelper::getModulePresetFolder (PresetNames::localPresetFolderType (typeId)));
    if (! ZuntAmpHelper::writeJsonFile (block->serializeToJson(), path))
    {
        log (__FILE__, __LINE__, "[ERROR] local preset not written: %s", path.c_str());
        return false;
    }
    return true;
}

bool PresetManager::renameLocalPreset (const std::string& typeId, const std::string& oldName, const std::string& newName)
{
    Lock lock (mutex);
    log (__FILE__, __LINE__, "rename local preset of %s from %s to %s", typeId.c_str(), oldName.c_str(), newName.c_str());
    const std::string from = presetPathOf (typeId, oldName);
    const std::string to = presetPathOf (typeId, newName);
    // The tests run left to right and the move comes last. An existing target is refused rather
    // than replaced, which also makes renaming a preset to its own name return false.
    if (from.empty() || to.empty() || ZuntAmpHelper::exists (to) || ! ZuntAmpHelper::moveFile (from, to))
        return false;

    // The file keeps its JSON as it was (its "name" member the old name); the block follows the
    // rename only once it happened.
    CurrentAmp current (appModel);
    // A block that meanwhile bears another preset's name keeps that name.
    if (BlockModel* block = blockOfType (current, typeId); block != nullptr && block->getString ("name") == oldName)
        nameBlock (*block, typeId, newName);
    return true;
}

void PresetManager::deleteLocalPreset (const std::string& typeId, const std::string& name)
{
    Lock lock (mutex);
    log (__FILE__, __LINE__, "delete local preset of %s to %s", typeId.c_str(), name.c_str());
    const std::string path = presetPathOf (typeId, name);
    if (path.empty())
        return;
    CurrentAmp current (appModel);
    // The block keeps its settings and gives up just the name, as the preset it refers to is about
    // to go.
    if (BlockModel* block = blockOfType (current, typeId); block != nullptr && block->getString ("name") == name)
        nameBlock (*block, typeId, "Untitled");
    ZuntAmpHelper::deleteFile (path);
}
