#include "RemotePresetCommands.h"

#include "EditorUnitSide.h"
#include "Log.h"
#include "PresetManager.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"
#include "RemoteArguments.h"
#include "UnitPresetCache.h"

#include "AmpModel.h"
#include "AmpModelException.h"
#include "AppModel.h"
#include "ProjectModel.h"
#include "StyledJson.h"
#include "ZuntAmpHelper.h"

#include "PresetTransferSessions.h"
#include "QMUsbMidiW4.h"
#include "UnitDiscovery.h"

#include <algorithm>
#include <cctype>
#include <thread>

using namespace qm::device;

namespace
{
using RemoteArguments::boolOf;
using RemoteArguments::intOf;
using RemoteArguments::textOf;

/** A slot the page names, with the connected context; no context for a slot outside the 25. */
struct Slot
{
    int model = 0;
    int type = 0;
    std::shared_ptr<DeviceContext> unit;
    int index() const { return type * 5 + model; }
};

std::shared_ptr<DeviceContext> connectedOf (const NativeContext& context)
{
    const auto side = context.editor != nullptr ? context.editor->getUnitSide() : nullptr;
    return side != nullptr ? side->connectedContext() : nullptr;
}

/** The one slot check: "model" and "type" read and checked before anything is read or sent. */
Slot slotOf (const NativeContext& context, const char* modelKey = "model")
{
    Slot slot { intOf (context.argument, modelKey), intOf (context.argument, "type"), nullptr };
    if (RemotePresetCommands::isSlot (slot.model, slot.type))
        slot.unit = connectedOf (context);
    return slot;
}

/** Sends a cached preset to a slot of the unit; the unit's acknowledgement. */
bool uploadPreset (const DeviceContext& unit, const Json::Value& preset, int model, int type)
{
    const std::shared_ptr<QMUsbMidiW4> device = unit.getDevice();
    if (device == nullptr || ! preset.isObject())
        return false;
    UploadPresetSession upload (model, type, 128, uint64_t (device->getDelays().saveChunkPauseMs));
    if (! upload.loadFromJson (StyledJson::write (preset["data"]), StyledJson::write (preset["meta"]),
                               StyledJson::write (preset["template"])))
        return false;
    return upload.run (device.get());
}

void loadPreset (NativeContext& context)
{
    context.result = false;
    const Slot slot = slotOf (context);
    if (slot.unit == nullptr)
        return;
    const bool notifyUnit = context.argument.isObject() && context.argument.isMember ("notify_device")
                                ? boolOf (context.argument, "notify_device")
                                : true;
    // The program change goes out before any lock: the unit's answer never waits behind the load.
    if (notifyUnit)
        if (const auto device = slot.unit->getDevice())
            device->selectPreset (slot.model, slot.type);
    Json::Value presets (Json::arrayValue);
    for (const Json::Value& preset : slot.unit->getPresets())
        presets.append (preset);
    const std::lock_guard<std::mutex> device (context.editor->getDeviceMutex());
    const std::lock_guard<std::recursive_mutex> model (context.processor->getModelMutex());
    try
    {
        context.result = context.processor->getPresetManager()->loadRemotePreset (presets, slot.model, slot.type);
    }
    catch (AmpModelExceptionType type)
    {
        log (__FILE__, __LINE__, "[ERROR] the unit's preset %d could not be loaded (%d)", slot.index(), int (type));
        return;
    }
    context.editor->getUnitSide()->syncCabStateFromDevice (
        *context.processor->getAppModel().project()->amp()->sigPath());
}

/** The cached preset of the slot, when the slot is one of the 25 and a unit is connected. */
template <typename Read>
void readCached (NativeContext& context, Read read)
{
    const Slot slot = slotOf (context);
    if (slot.unit != nullptr)
        context.result = read (slot.unit->getPreset (slot.index()));
}

void panelOfAmp (NativeContext& context)
{
    readCached (context, [] (const Json::Value& preset) { return preset["template"]; });
}

void dataUrlOfAmpIcon (NativeContext& context)
{
    readCached (context, [] (const Json::Value& preset) { return Json::Value (preset["icon"].asString()); });
}

void nameOfAmp (NativeContext& context)
{
    readCached (context, [] (const Json::Value& preset) {
        return Json::Value (preset["meta"].isObject() ? preset["meta"]["displayName"].asString() : std::string());
    });
}

void getCategories (NativeContext& context)
{
    if (const auto unit = connectedOf (context))
        context.result = unit->getCategories();
}

void renamePreset (NativeContext& context)
{
    log (__FILE__, __LINE__, "* * * * * RenamePreset %s", StyledJson::write (context.argument).c_str());
    context.result = false;
    const Slot slot = slotOf (context);
    if (slot.unit == nullptr)
        return;
    Json::Value preset = slot.unit->getPreset (slot.index());
    if (! preset.isObject())
        return;
    preset["meta"]["displayName"] = textOf (context.argument, "name");
    slot.unit->setPreset (slot.index(), preset);
    context.result = uploadPreset (*slot.unit, preset, slot.model, slot.type);
}

void reorderPreset (NativeContext& context)
{
    const Slot from = slotOf (context, "from_model");
    const int toModel = intOf (context.argument, "to_model");
    if (from.unit == nullptr || ! RemotePresetCommands::isSlot (toModel, from.type) || toModel == from.model)
        return;
    const std::vector<Json::Value> before = from.unit->getPresets();
    if (before.size() != std::size_t (DeviceContext::kPresetCount))
        return;
    const auto cached = [&] (int model) { return before[std::size_t (from.type * 5 + model)]; };
    uploadPreset (*from.unit, cached (from.model), toModel, from.type);
    if (toModel < from.model)
        for (int i = toModel; i < from.model; ++i)
            uploadPreset (*from.unit, cached (i), i + 1, from.type);
    else
        for (int j = from.model; j < toModel; ++j)
            uploadPreset (*from.unit, cached (j + 1), j, from.type);
    from.unit->movePreset (from.type, from.model, toModel);
}

void savePreset (NativeContext& context)
{
    context.result = false;
    const Slot slot = slotOf (context);
    if (slot.unit == nullptr)
        return;
    const std::string name = textOf (context.argument, "name");
    const std::string icon = textOf (context.argument, "iconData");
    {
        // The current amp is read under the model lock, on the request thread.
        const std::lock_guard<std::recursive_mutex> model (context.processor->getModelMutex());
        UnitPresetCache cache (slot.unit);
        context.processor->getPresetManager()->makeRemotePreset (&cache, name, slot.model, slot.type, icon);
        cache.commit();
    }
    context.result = true;
    std::thread ([side = context.editor->getUnitSide(), slot] {
        const bool saved = uploadPreset (*slot.unit, slot.unit->getPreset (slot.index()), slot.model, slot.type);
        if (side->getNotifier()->waitForWebview())
            side->getNotifier()->notify ("Remote.SavePresetResult", Json::Value (saved));
    }).detach();
}
/** The connected unit with its backup key; no unit without one. */
struct BackupTarget
{
    std::shared_ptr<DeviceContext> unit;
    std::string key;
};

BackupTarget backupTargetOf (const NativeContext& context)
{
    BackupTarget target { connectedOf (context), {} };
    if (target.unit != nullptr)
        if (const auto device = target.unit->getDevice())
            target.key = RemotePresetCommands::formatUnitId (device->getUnitId());
    if (target.key.empty())
        target.unit = nullptr;
    return target;
}

void backupAllPresets (NativeContext& context)
{
    context.result = false;
    const BackupTarget target = backupTargetOf (context);
    if (target.unit == nullptr)
        return;
    UnitPresetCache cache (target.unit);
    context.result = context.processor->getPresetManager()->backupRemotePresets (
        &cache, target.key, textOf (context.argument, "name"));
}

void getAllBackupPresets (NativeContext& context)
{
    context.result = Json::Value (Json::arrayValue);
    const BackupTarget target = backupTargetOf (context);
    if (target.unit != nullptr)
        context.result = context.processor->getPresetManager()->getAllBackupPresets (target.key);
}

void deleteBackupPresets (NativeContext& context)
{
    context.result = false;
    const BackupTarget target = backupTargetOf (context);
    if (target.unit != nullptr)
        context.result = context.processor->getPresetManager()->deleteBackupPresets (
            target.key, textOf (context.argument, "id"));
}

/** A restore's progress: the editor listens to the unit again once it ended either way. */
void notifyRestoreProgress (EditorUnitSide& side, int percent)
{
    if (percent == -1 || percent == 100)
        side.setUnitMessagesEnabled (true);
    if (! side.getNotifier()->waitForWebview())
        return;
    log (__FILE__, __LINE__, "..... progress %d", percent);
    side.getNotifier()->notify ("Remote.RestorePresetsProgress", Json::Value (percent));
}

void restoreBackupPresets (NativeContext& context)
{
    context.result = false;
    const BackupTarget target = backupTargetOf (context);
    if (target.unit == nullptr)
        return;
    const std::string id = textOf (context.argument, "id");
    UnitPresetCache cache (target.unit);
    if (! context.processor->getPresetManager()->restoreBackupPresets (&cache, target.key, id))
        return;
    cache.commit();
    std::vector<PresetUploadEntry> entries;
    for (int type = 0; type < 5; ++type)
        for (int model = 0; model < 5; ++model)
            entries.push_back ({ model, type,
                                 ZuntAmpHelper::joinPath (ZuntAmpHelper::joinPath (ZuntAmpHelper::getWarehouseFolder ("W4"), id),
                                                          std::to_string (type * 5 + model)) });
    const auto side = context.editor->getUnitSide();
    side->setUnitMessagesEnabled (false);
    context.result = true;
    std::thread ([side, unit = target.unit, entries = std::move (entries)] {
        const auto device = unit->getDevice();
        const auto progress = [&side] (int percent) { notifyRestoreProgress (*side, percent); };
        if (device == nullptr)
            progress (-1);
        else
            device->uploadPresets (entries, progress);
    }).detach();
}
} // namespace

std::string RemotePresetCommands::formatUnitId (const std::array<uint8_t, 8>& unitId)
{
    // The discovery's text of the id, in capitals.
    std::string key = qm::device::idToHexString (unitId);
    std::transform (key.begin(), key.end(), key.begin(), [] (unsigned char c) { return char (std::toupper (c)); });
    return key;
}

RemotePresetCommands::RemotePresetCommands()
{
    registerCommands ({ { "Remote.LoadPreset", loadPreset },
                        { "Remote.SavePreset", savePreset },
                        { "Remote.PanelOfAmp", panelOfAmp },
                        { "Remote.DataUrlOfAmpIcon", dataUrlOfAmpIcon },
                        { "Remote.NameOfAmp", nameOfAmp },
                        { "Remote.GetCategories", getCategories },
                        { "Remote.RenamePreset", renamePreset },
                        { "Remote.ReorderPreset", reorderPreset },
                        { "Remote.BackupAllPresets", backupAllPresets },
                        { "Remote.GetAllBackupPresets", getAllBackupPresets },
                        { "Remote.DeleteBackupPresets", deleteBackupPresets },
                        { "Remote.RestoreBackupPresets", restoreBackupPresets } },
                      Runs::freely);
}
