#include "AmpLibraryCommands.h"

#include "AmpModel.h"
#include "AmpModelException.h"
#include "AnalyticLogThread.h"
#include "AppModel.h"
#include "BrowsePathModel.h"
#include "Log.h"
#include "PageScript.h"
#include "PanelModel.h"
#include "PresetManager.h"
#include "PresetManagerNames.h"
#include "PreviewTimer.h"
#include "ProjectModel.h"
#include "QMAudioEditor.h"
#include "QMAudioProcessor.h"
#include "QMVariant.h"
#include "ZuntAmpHelper.h"

#include "EditorUnitSide.h"
#include "PresetTransferSessions.h"
#include "QMUsbMidiW4.h"

#include <mutex>

namespace
{
AmpModel& currentAmp (NativeContext& context) { return *context.processor->getAppModel().project()->amp(); }
PresetManager& store (NativeContext& context) { return *context.processor->getPresetManager(); }

/** The text member key when it passes the path-component check; false (logged) otherwise. */
bool acceptedText (const NativeContext& context, const char* key, const char* what, std::string& text)
{
    const Json::Value& member = context.argument[key];
    text = member.isString() ? member.asString() : std::string();
    return PresetNames::accept (text, what);
}

/** A command of one amp id ("id"): runs body (id) when the id is accepted, else answers refused. */
NativeCommandHandler::Command withAmpId (Json::Value refused, std::function<void (NativeContext&, const std::string&)> body)
{
    return [refused, body] (NativeContext& context) {
        std::string id;
        if (acceptedText (context, "id", "amp id", id))
            body (context, id);
        else
            context.result = refused;
    };
}

/** The amp folder of id sent to the unit's play slot and selected there, under no lock, so the
    unit's messages arriving meanwhile are handled; false only when the unit refused the upload. An
    amp whose folder cannot be packed sends nothing and loads as without a unit. */
bool sendToUnitPlaySlot (const qm::device::DeviceContext& unit, const std::string& id)
{
    constexpr int kPlayModel = 0, kPlayType = 5;
    const std::shared_ptr<qm::device::QMUsbMidiW4> device = unit.getDevice();
    if (device == nullptr)
        return true;
    qm::device::UploadPresetSession upload (kPlayModel, kPlayType, 128, uint64_t (device->getDelays().saveChunkPauseMs));
    if (! upload.loadFromFolder (ZuntAmpHelper::getAmpFolder (id)))
        return true;
    if (! upload.run (device.get()))
        return false;
    device->selectPreset (kPlayModel, kPlayType);
    return true;
}

void loadPreset (NativeContext& context, const std::string& id)
{
    const auto side = context.editor->getUnitSide();
    const auto unit = side != nullptr ? side->connectedContext() : nullptr;
    if (unit != nullptr && ! sendToUnitPlaySlot (*unit, id))
        return;
    // The locks only for the load: the unit's own messages take the device lock too.
    const std::lock_guard<std::mutex> device (context.editor->getDeviceMutex());
    const std::lock_guard<std::recursive_mutex> model (context.processor->getModelMutex());
    try
    {
        context.result = store (context).loadAmp (id);
    }
    catch (AmpModelExceptionType type)
    {
        if (type == AmpModelExceptionTypeUnsupportedVersion)
        {
            Json::Value alert (Json::objectValue);
            alert["message"] = "The preset you are trying to load requires newer version of Zunt.";
            alert["size"] = "lg";
            context.editor->sendScript (PageScript::notify ("ShowAlertMessage", alert));
        }
        context.result = Json::Value();
        return;
    }
    BrowsePathModel& path = *context.processor->getAppModel().browsePath();
    if (path.size() > 0)
        path.modelAt (0)->set ("ampId", makeVariant (id), nullptr);
    context.editor->setLastLoadedAmpId (id);
    if (unit != nullptr)
        side->syncCabStateFromDevice (*context.processor->getAppModel().project()->amp()->sigPath());
}

void savePreset (NativeContext& context)
{
    // An amp of the hardware unit has no folder here, and this build has no unit to store it on.
    if (currentAmp (context).getBool ("is_remote"))
        return;
    context.result = store (context).saveAmp (context.argument["smallIconData"].asString());
}

void saveAsPreset (NativeContext& context)
{
    std::string name, category;
    context.result = "";
    if (acceptedText (context, "name", "amp name", name) && acceptedText (context, "category", "category", category))
        context.result = store (context).saveAmpAs (name, category, context.argument["smallIconData"].asString());
}

void copyPreset (NativeContext& context, const std::string& id)
{
    std::string category;
    context.result = acceptedText (context, "toCategory", "category", category) && store (context).duplicateAmp (id, category);
}

void movePreset (NativeContext& context, const std::string& id)
{
    // Without a hardware unit a slot of it ("model", "type") is no destination: the amp moves
    // between categories only.
    std::string category;
    context.result = acceptedText (context, "toCategory", "category", category) && store (context).setAmpCategory (id, category);
}

void deletePreset (NativeContext& context)
{
    const Json::Value& member = context.argument["id"];
    if (member.isNull() || (member.isString() && member.asString().empty()))
    {
        currentAmp (context).deleteFolder();
        return;
    }
    const std::string id = member.isString() ? member.asString() : std::string();
    if (PresetNames::accept (id, "amp id"))
        store (context).deleteAmp (id);
}

void renamePreset (NativeContext& context, const std::string& id)
{
    std::string name;
    if (acceptedText (context, "name", "amp name", name))
        store (context).renameAmp (id, name);
}

void changeAmpOrder (NativeContext& context)
{
    std::string category;
    context.result = acceptedText (context, "category", "category", category)
                     && store (context).reorderAmp (category, context.argument["from"].asInt(), context.argument["to"].asInt());
}

void importPackFile (NativeContext& context)
{
    const bool ok = store (context).importPack (context.argument["filePath"].asString());
    if (ok)
    {
        context.editor->getAnalyticLogThread().queueImportReport (1);
        context.editor->sendScript (PageScript::notify ("refreshCustomAmp"));
    }
    Json::Value reply (Json::objectValue);
    reply["rc"] = ok;
    context.result = reply;
}

void resetToFactoryDefault (NativeContext& context)
{
    ZuntAmpHelper::installFactoryContent (true);
    store (context).mergeFactoryCategories();
    AmpModel& amp = currentAmp (context);
    try
    {
        amp.load (amp.getString ("ampId"));
    }
    catch (AmpModelExceptionType type)
    {
        log (__FILE__, __LINE__, "[ERROR] the current amp could not be reloaded after the factory reset (%d)", int (type));
    }
    context.editor->notifySigPathDidUpdateState();
    context.editor->sendScript (PageScript::notify ("refreshCustomAmp"));
}

void downloadPreset (NativeContext& context)
{
    const Json::Value& received = context.argument["data"];
    context.result = false;
    if (! received.isObject())
        return;
    const Json::Value& background = received["bg"];
    const std::string bg = background.isString() ? background.asString() : std::string();
    const bool fetched = bg.rfind ("http://", 0) == 0 || bg.rfind ("https://", 0) == 0;
    const std::string id = AmpModel::saveWithData (received["data"], received["meta"], received["template"], fetched ? bg : std::string(),
                                                   ZuntAmpHelper::kDownloadMarker, context.argument["icon"].asString(),
                                                   fetched ? std::string() : bg);
    if (id.empty() || ! store (context).addCustomAmp (id))
        return;
    context.result = true;
    const Json::Value& meta = received["meta"];
    Json::Value detail (Json::objectValue);
    detail["id"] = id;
    detail["category"] = meta.isObject() && meta["category"].isString() ? meta["category"] : Json::Value ("");
    context.editor->sendScript (PageScript::notify ("AmpDownloaded", detail));
}

void dataUrlOfAmpIcon (NativeContext& context, const std::string& id)
{
    AmpModel& amp = currentAmp (context);
    context.result = id == amp.getString ("ampId") ? amp.controlPanel()->getString ("iconImage") : ZuntAmpHelper::ampIconDataUrl (id);
}
} // namespace

AmpLibraryCommands::AmpLibraryCommands()
{
    const Json::Value none;
    registerCommands ({
        { "AudioProcessorManager.pathOfAmp",
          withAmpId (none, [] (NativeContext& context, const std::string& id) { context.result = ZuntAmpHelper::getAmpFolder (id); }) },
        { "AudioProcessorManager.GetAmpData", [] (NativeContext& context) { context.result = store (context).getCurrentAmpData(); } },
        { "AudioProcessorManager.GetActiveBlocks", [] (NativeContext& context) { context.result = store (context).getActiveBlocks(); } },
        { "AudioProcessorManager.GetFactoryDefaultAmps",
          [] (NativeContext& context) { context.result = PresetManager::getFactoryDefaultAmps(); } },
        { "AudioProcessorManager.GetCustomAmps", [] (NativeContext& context) { context.result = store (context).getCategories(); } },
        { "AudioProcessorManager.CurrentAmpIsCustom", [] (NativeContext& context) { context.result = currentAmp (context).isUserAmp(); } },
        { "AudioProcessorManager.CurrentAmpIsDownloaded",
          [] (NativeContext& context) { context.result = currentAmp (context).isDownloadedAmp(); } },
        { "AudioProcessorManager.ProcessorID", [] (NativeContext& context) { context.result = context.processor->getInstanceId(); } },
        { "AudioProcessorManager.NameOfAmp",
          withAmpId ("", [] (NativeContext& context, const std::string& id) { context.result = ZuntAmpHelper::getAmpDisplayName (id); }) },
        { "AudioProcessorManager.CategoryOfAmp",
          withAmpId ("", [] (NativeContext& context, const std::string& id) { context.result = store (context).getCategoryOfAmp (id); }) },
        { "AudioProcessorManager.PresetExists",
          withAmpId (false, [] (NativeContext& context, const std::string& id) {
              context.result = ZuntAmpHelper::exists (ZuntAmpHelper::getAmpFolder (id));
          }) },
        { "AudioProcessorManager.idOfCurrentPreset", [] (NativeContext& context) { context.result = currentAmp (context).getString ("ampId"); } },
        { "AudioProcessorManager.IdOfFirstCustomPresetOrDefaultPreset",
          [] (NativeContext& context) { context.result = ZuntAmpHelper::getDefaultAmpId(); } },
        { "AudioProcessorManager.DataUrlOfAmpIcon", withAmpId ("", dataUrlOfAmpIcon) },
        { "AudioProcessorManager.isPreviewingPreset",
          [] (NativeContext& context) { context.result = context.processor->getAppModel().getBool ("previewing"); } },
        { "AudioProcessorManager.CopyPreset", withAmpId (false, copyPreset) },
        { "AudioProcessorManager.SavePreset", savePreset },
        { "AudioProcessorManager.SaveAsPreset", saveAsPreset },
        { "AudioProcessorManager.MovePreset", withAmpId (false, movePreset) },
        { "AudioProcessorManager.DeletePreset", deletePreset },
        { "AudioProcessorManager.RenamePreset", withAmpId (none, renamePreset) },
        { "AudioProcessorManager.ChangeAmpOrder", changeAmpOrder },
        { "AudioProcessorManager.ImportPackFile", importPackFile },
        { "ResetToFactoryDefault", resetToFactoryDefault },
        { "AudioProcessorManager.downloadPreset", downloadPreset },
        { "AudioProcessorManager.PreviewPreset", [this] (NativeContext& context) { previewPreset (context); } },
        { "AudioProcessorManager.StopPreviewPreset", [this] (NativeContext& context) { stopPreviewPreset (context); } },
    });
    // It takes the device and model locks itself, after the upload to a unit.
    registerCommands ({ { "AudioProcessorManager.LoadPreset", withAmpId (none, loadPreset) } }, Runs::freely);
}

void AmpLibraryCommands::previewPreset (NativeContext& context)
{
    Json::Value shared;
    const bool parsed = context.argument.isString() && ZuntAmpHelper::parseJson (context.argument.asString(), shared) && shared.isObject();
    if (! parsed)
    {
        context.editor->sendScript (PageScript::sharingServiceMessage ("PreviewStopped"));
        return;
    }
    AppModel& app = context.processor->getAppModel();
    AmpModel& amp = currentAmp (context);
    // A second preview keeps the amp from before the first, so the stop still gets back to it.
    if (! app.getBool ("previewing"))
        previewSnapshot = amp.serializeToJson();
    app.set ("previewing", makeVariant (true), nullptr);
    amp.deserializeJson (shared["data"]);
    context.editor->sendScript (PageScript::sharingServiceMessage ("PreviewStarted"));
}

void AmpLibraryCommands::stopPreviewPreset (NativeContext& context)
{
    AppModel& app = context.processor->getAppModel();
    if (! app.getBool ("previewing"))
        return;
    app.set ("previewing", makeVariant (false), nullptr);
    currentAmp (context).deserializeJson (previewSnapshot);
    previewSnapshot = Json::Value();
    context.editor->getPreviewTimer().stop();
    context.editor->sendScript (PageScript::sharingServiceMessage ("PreviewStopped"));
}
