/*
 * Wires the store to its processor, passes category-index calls on to presetList and answers
 * queries about amps. The index calls take the store's mutex first, so they never interleave with
 * an amp operation another thread runs under that mutex. The amp queries write nothing: they
 * combine the live application model, the JSON files of an amp folder and, for an amp of the
 * hardware unit, the unit's cached presets. Where there is no amp to describe, the answer is an
 * empty object or text.
 */
#include "PresetManager.h"

#include "PresetManagerCurrentAmp.h"
#include "PresetManagerNames.h"

#include "BlockModel.h"
#include "PanelModel.h"
#include "ZuntAmpHelper.h"

#include "Log.h"

#include <cstdio>

namespace
{
using Lock = std::lock_guard<std::recursive_mutex>;

/** The parsed file, or nothing when it is missing or does not parse. */
bool readJsonFile (const std::string& path, Json::Value& out)
{
    // The existence test comes first, so a missing file never reaches the reader or the parser.
    // Callers use out only when this is true.
    return ZuntAmpHelper::exists (path) && ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (path), out);
}

/** The value of parameter 0 in a block's JSON "params", if it has one. */
bool firstParameterOf (const Json::Value& block, double& value)
{
    // A block without "params" gives a null value here, which fails the array test and ends in
    // false.
    const Json::Value& params = block["params"];
    if (! params.isArray())
        return false;
    // The id is compared as a number, so 0 and 0.0 both match. The object test has to come first,
    // because jsoncpp raises an error when a member is looked up by name on a number or a text.
    // The first match wins.
    for (const auto& param : params)
        if (param.isObject() && param["id"].isNumeric() && param["id"].asDouble() == 0.0 && param["value"].isNumeric())
        {
            value = param["value"].asDouble();
            return true;
        }
    return false;
}
} // namespace

PresetManager::PresetManager() = default;
PresetManager::~PresetManager() = default;

void PresetManager::setAppModel (AppModel* model)
{
    Lock lock (mutex);
    appModel = model;
}

void PresetManager::setProcessorId (const std::string& id)
{
    Lock lock (mutex);
    processorId = id;
}

void PresetManager::setDeviceContextSource (UnitDeviceContextSource source)
{
    Lock lock (mutex);
    deviceContextSource = std::move (source);
}

// ---- Helpers of the operations ----

bool PresetManager::isFilingCategory (const std::string& category) const
{
    // "custom" passes even when the index lacks it, since adding to it creates it.
    return category == PresetList::kCustomCategory || presetList.hasCategory (category);
}

BlockModel* PresetManager::blockOfType (CurrentAmp& amp, const std::string& typeId)
{
    // Null means either that the amp has no path or that the path has no such block; callers
    // cannot tell the two apart.
    return amp.path != nullptr ? amp.path->findBlock (typeId) : nullptr;
}

void PresetManager::nameBlock (BlockModel& block, const std::string& typeId, const std::string& name)
{
    block.set ("name", makeVariant (name), nullptr);
    if (typeId == BlockModel::kImpulseLoaderId)
        block.set ("wavFileName", makeVariant (name), nullptr);
}

// ---- The category index ----

void PresetManager::initCategories()
{
    Lock lock (mutex);
    presetList.init();
}

bool PresetManager::reloadCategories()
{
    Lock lock (mutex);
    return presetList.reload();
}

void PresetManager::mergeFactoryCategories()
{
    Lock lock (mutex);
    presetList.mergeFactory();
}

bool PresetManager::isCategoryIndexUnchanged()
{
    Lock lock (mutex);
    return presetList.isFileUnchanged();
}

bool PresetManager::reorderAmp (const std::string& category, int32_t fromIndex, int32_t toIndex)
{
    Lock lock (mutex);
    return presetList.reorder (category, fromIndex, toIndex);
}

std::string PresetManager::getCategoryOfAmp (const std::string& ampId)
{
    Lock lock (mutex);
    return presetList.getCategoryOf (ampId);
}

bool PresetManager::addCustomAmp (const std::string& ampId)
{
    Lock lock (mutex);
    // The id is checked before the index is touched, so a refused id writes nothing.
    return PresetNames::accept (ampId, "amp id") && presetList.add (PresetList::kCustomCategory, ampId);
}

Json::Value PresetManager::getCategories()
{
    Lock lock (mutex);
    return presetList.toJson();
}

// ---- Queries about amps ----

Json::Value PresetManager::getCurrentAmpData()
{
    Lock lock (mutex);
    CurrentAmp current (appModel);
    if (! current)
        return Json::Value (Json::objectValue);

    // Without a source, an amp marked "is_remote" is not treated specially: it falls through to
    // the folder lookup by its "ampId".
    if (deviceContextSource && current.amp->getBool ("is_remote"))
    {
        const int model = current.amp->getInt ("model");
        const int type = current.amp->getInt ("type");
        const auto context = deviceContextSource();
        // Model and type are checked separately because a check of the slot alone would let wrong
        // pairs through: model 5 with type 0 gives slot 5, which belongs to model 0 of type 1.
        const bool inRange = model >= 0 && model < IUnitDeviceContext::kSlotsPerType && type >= 0 && type < IUnitDeviceContext::kSlotsPerType;
        if (context == nullptr || ! context->isReadOut() || ! inRange)
            return Json::Value (Json::objectValue);
        const Json::Value& presets = context->cachedPresets();
        // Model 2 of type 3 is slot 2 + 5 × 3 = 17. The cache may hold fewer entries, so the slot
        // is compared with its size before use.
        const auto slot = Json::ArrayIndex (model + IUnitDeviceContext::kSlotsPerType * type);
        return presets.isArray() && slot < presets.size() ? presets[slot] : Json::Value (Json::objectValue);
    }

    const std::string ampId = current.amp->getString ("ampId");
    Json::Value meta;
    // The id becomes part of a path, so it must be a single path component before the path is
    // built. The object test protects the assignment to "displayName" below.
    if (! PresetNames::isSafeComponent (ampId) || ! readJsonFile (ZuntAmpHelper::getAmpMetaPath (ampId), meta) || ! meta.isObject())
        return Json::Value (Json::objectValue);
    // The name shown, which may differ from the stored one before a save.
    meta["displayName"] = current.amp->getString ("ampName");

    Json::Value result (Json::objectValue);
    // Data and panel come from the live model, so edits not yet saved show up here, while the rest
    // of the meta is what the folder holds.
    result["data"] = current.amp->serializeToJson();
    PanelModel* panel = current.amp->controlPanel();
    result["template"] = panel != nullptr ? panel->serializeToJson() : Json::Value (Json::objectValue);
    result["meta"] = meta;
    return result;
}

Json::Value PresetManager::getAmpData (const std::string& ampId)
{
    Lock lock (mutex);
    Json::Value result (Json::objectValue);
    if (! PresetNames::accept (ampId, "amp id"))
        return result;
    const std::string folder = ZuntAmpHelper::getAmpFolder (ampId);
    for (const char* member : { "data", "template", "meta" })
    {
        // A fresh value for each file keeps the remains of a failed parse out of the next member.
        Json::Value value;
        if (readJsonFile (ZuntAmpHelper::pathIn (folder, std::string (member) + ".json"), value))
            result[member] = value;
    }
    return result;
}

std::string PresetManager::getActiveBlocks()
{
    Lock lock (mutex);
    CurrentAmp current (appModel);
    if (! current || current.path == nullptr)
        return {};
    std::string text;
    for (int i = 0, n = current.path->blockCount(); i < n; ++i)
    {
        BlockModel* block = current.path->blockAt (i);
        if (block == nullptr || ! block->isActive())
            continue;
        std::string entry = block->getString ("id");
        double value = 0.0;
        // Only a cab is serialized, as no other block shows a parameter. A cab without a numeric
        // parameter 0 is listed by its bare id.
        if (entry == "zunt.cab" && firstParameterOf (block->serializeToJson(), value))
        {
            char number[64];
            std::snprintf (number, sizeof (number), "(%f)", value);
            entry += number;
        }
        // The comma depends on the text so far, not on i, so skipped blocks leave no empty places
        // between commas.
        text += (text.empty() ? "" : ",") + entry;
    }
    return text;
}
