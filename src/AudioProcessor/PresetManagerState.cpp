/*
 * Saves and restores the application model through the state file chosen by processorId, and loads
 * presets into the current amp by id or from the hardware unit's cache. Operations run under the
 * store's recursive mutex, and those on the amp hold a CurrentAmp until they return. Exceptions
 * from an amp load pass out of loadAmp and loadRemotePreset, whereas restoreState catches
 * AmpModelExceptionType and goes on to the next amp.
 */
#include "PresetManager.h"

#include "PresetManagerCurrentAmp.h"
#include "PresetManagerNames.h"

#include "BottomBarModel.h"
#include "ZuntAmpHelper.h"

#include "Log.h"

namespace
{
using Lock = std::lock_guard<std::recursive_mutex>;

/** Whether the document reads into a fresh application model without a conversion error, so a
    state file that is JSON but no model never half-changes the live one. */
bool readsAsAppModel (const Json::Value& json)
{
    if (! json.isObject())
        return false;
    try
    {
        AppModel probe;
        probe.reset();
        probe.deserializeJson (json);
        return true;
    }
    catch (const Json::Exception& error)
    {
        log (__FILE__, __LINE__, "[ERROR] state file not read: %s", error.what());
        return false;
    }
}

// Has to pass before slotOf is used: model 5 of type 0 would otherwise land on slot 5, which
// belongs to model 0 of type 1.
bool isUnitSlot (int model, int type)
{
    return model >= 0 && model < IUnitDeviceContext::kSlotsPerType && type >= 0 && type < IUnitDeviceContext::kSlotsPerType;
}

/** Takes every amp folder. */
class AnyAmp : public PresetManager::AmpsFilterProc
{
public:
    bool accept (const std::string&) const override { return true; }
};

// Model 3 of type 2 gives 3 + 5 × 2 = 13. The index is unsigned, so a negative sum would become a
// huge one.
Json::ArrayIndex slotOf (int model, int type)
{
    return Json::ArrayIndex (model + IUnitDeviceContext::kSlotsPerType * type);
}
} // namespace

std::string PresetManager::stateFilePath() const
{
    return ZuntAmpHelper::getAppModelStatePath (processorId);
}

// ---- The state file ----

void PresetManager::loadState()
{
    Lock lock (mutex);
    const std::string path = stateFilePath();
    Json::Value json;
    // Evaluated left to right up to the first failure, so the file is read when it exists and the
    // live model changes after the trial read has passed.
    if (appModel == nullptr || ! ZuntAmpHelper::exists (path) || ! ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (path), json)
        || ! readsAsAppModel (json))
        return;
    appModel->deserializeJson (json);
}

bool PresetManager::saveState()
{
    Lock lock (mutex);
    const std::string path = stateFilePath();
    if (appModel == nullptr || path.empty())
        return false;
    return ZuntAmpHelper::writeJsonFile (appModel->serializeToJson(), path);
}

bool PresetManager::restoreState()
{
    Lock lock (mutex);
    if (appModel == nullptr)
        return false;
    if (appModel->loadFromFile (stateFilePath()))
        return true;

    // No usable state: the first amp folder that loads, in name order, and the bottom bar's
    // defaults. With none the amp stays as it is (empty at start-up): nothing here throws.
    CurrentAmp current (appModel);
    bool loaded = false;
    for (const auto& id : getAmps (AnyAmp()))
    {
        // Tested inside the loop rather than by an early return, so the bottom bar still gets its
        // defaults when there is no current amp.
        if (! current)
            break;
        try
        {
            current.amp->load (id.asString());
            loaded = true;
            break;
        }
        catch (AmpModelExceptionType error)
        {
            log (__FILE__, __LINE__, "[ERROR] amp %s cannot be restored (%d): trying the next one", id.asString().c_str(), int (error));
        }
    }
    if (! loaded)
        log (__FILE__, __LINE__, "[ERROR] no state and no amp that loads: staying on the current amp");
    if (BottomBarModel* bar = appModel->bottomBar())
        bar->loadDefaults();
    // False means that neither the state file nor an amp was loaded, although the bar's defaults
    // may have been set.
    return loaded;
}

// ---- Loading the current amp ----

bool PresetManager::loadAmp (const std::string& ampId)
{
    Lock lock (mutex);
    CurrentAmp current (appModel);
    if (! current)
        return false;
    // What the load throws reaches the caller; false stands for the lack of a current amp.
    current.amp->load (ampId);
    return true;
}

bool PresetManager::loadRemotePreset (const Json::Value& presets, int model, int type)
{
    Lock lock (mutex);
    CurrentAmp current (appModel);
    // The order matters: the range test guards slotOf, and the array and size tests guard the
    // element access. A cache shorter than 25 entries is therefore refused for the slots it lacks.
    if (! current || ! isUnitSlot (model, type) || ! presets.isArray() || slotOf (model, type) >= presets.size()
        || ! presets[slotOf (model, type)].isObject())
    {
        log (__FILE__, __LINE__, "[ERROR] no cached unit preset for model %d, type %d", model, type);
        return false;
    }

    AmpModel& amp = *current.amp;
    // The old marks are kept for the way back. A null one means the amp had no such member, and
    // the rollback then sets false or 0 instead.
    const QMVariantPtr wasRemote = amp.find ("is_remote");
    const QMVariantPtr wasModel = amp.find ("model");
    const QMVariantPtr wasType = amp.find ("type");
    // The marks are set before the load, so they are already in place while loadWithData runs.
    amp.set ("is_remote", makeVariant (true), nullptr);
    amp.set ("model", makeVariant (int32_t (model)), nullptr);
    amp.set ("type", makeVariant (int32_t (type)), nullptr);
    try
    {
        amp.loadWithData (presets[slotOf (model, type)]);
    }
    catch (...)
    {
        // The load changed nothing; neither do the marks.
        amp.set ("is_remote", wasRemote != nullptr ? wasRemote : makeVariant (false), nullptr);
        amp.set ("model", wasModel != nullptr ? wasModel : makeVariant (int32_t (0)), nullptr);
        amp.set ("type", wasType != nullptr ? wasType : makeVariant (int32_t (0)), nullptr);
        // Rethrown once the marks are back, so the caller learns of the failed load and finds the
        // earlier marks.
        throw;
    }
    return true;
}

bool PresetManager::makeRemotePreset (IUnitDeviceContext* context, const std::string& name, int model, int type,
                                      const std::string& iconBase64)
{
    Lock lock (mutex);
    CurrentAmp current (appModel);
    // The null test precedes the call on context. Until the unit is read out its cache may be
    // incomplete, so nothing is made from it.
    if (! current || context == nullptr || ! context->isReadOut() || ! isUnitSlot (model, type))
        return false;
    return current.amp->makeRemotePreset (context->cachedPresets(), name, model, type, iconBase64);
}
