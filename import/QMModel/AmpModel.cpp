/*
 * Moves an amp between its folder, its JSON and the live model. Loads first build a StagedAmp,
 * which is where they can throw, and then apply() carries it into the model. Saves write their
 * files in sequence, and one flag stops the later checked writes after a failure. The panel
 * functions find the block behind a control by its ids on each call, so no link between panel and
 * path is stored. The mutex guards only the kept copy of the amp data.
 */
#include "AmpModel.h"

#include "BlockModel.h"
#include "PanelModel.h"
#include "SigPathModel.h"
#include "StagedAmp.h"
#include "ZuntAmpHelper.h"

#include "Log.h"

#include <cstdlib>

namespace
{
const char* const kSigPathKey = "sigPath";
const char* const kControlPanelKey = "controlPanel";
const char* const kIconKey = "iconImage";

/** A control's "paramID": its text's leading decimal integer, 0 when it has none. */
int parameterIndexOf (const std::string& text)
{
    // strtol stops at the first character that does not fit: "12abc" gives 12, while "abc" gives 0
    // and so means parameter 0.
    return int (std::strtol (text.c_str(), nullptr, 10));
}

/** The first block of the collection whose "id" is exactly the type id, held. */
QMVariantPtr blockItemOf (QMCollection& blocks, const std::string& typeId)
{
    for (int i = 0, n = blocks.size(); i < n; ++i)
    {
        QMVariantPtr item = blocks.at (i);
        // Items that are no BlockModel are skipped. The item is returned rather than the raw
        // block, so the caller keeps the block alive while using it.
        if (auto* block = dynamic_cast<BlockModel*> (asModel (item)); block != nullptr && block->getString ("id") == typeId)
            return item;
    }
    return nullptr;
}
} // namespace

AmpModel::AmpModel() = default;

QMModel::AttributeMap AmpModel::defaults() const
{
    // The identity attributes have no default here; the loads set them.
    return { { kSigPathKey, makeModelVariant<SigPathModel>() }, { kControlPanelKey, makeModelVariant<PanelModel>() } };
}

void AmpModel::deserializeJson (const Json::Value& json)
{
    // Kept whole, and before the path is read, so the stored-block queries answer from the
    // document as given, even for blocks the live path does not take over.
    keepData (json);
    deserializeJsonKeys ({ kSigPathKey }, json);
}

Json::Value AmpModel::serializeToJson()
{
    return serializeJsonKeys ({ kSigPathKey });
}

SigPathModel* AmpModel::sigPath()
{
    // The value returned by get() is released at the end of this statement, so the pointer relies
    // on the model still holding the attribute. Code that may run beside a reset holds the
    // QMVariantPtr itself, as apply() does.
    return dynamic_cast<SigPathModel*> (asModel (get (kSigPathKey)));
}

PanelModel* AmpModel::controlPanel()
{
    return dynamic_cast<PanelModel*> (asModel (get (kControlPanelKey)));
}

void AmpModel::keepData (const Json::Value& data)
{
    // The copy is made before the lock is taken, so readers wait only for the swap. As the lock is
    // declared later it is released first, and the old data is freed outside it.
    Json::Value copy = data;
    std::lock_guard<std::mutex> lock (storedDataMutex);
    std::swap (lastData, copy);
}

Json::Value AmpModel::storedData() const
{
    std::lock_guard<std::mutex> lock (storedDataMutex);
    // The returned copy is complete before the lock is released.
    return lastData;
}

// ---- Loads ----

void AmpModel::load (const std::string& ampId)
{
    ScopeLogger trace (__FILE__, __LINE__, "AmpModel::loadWithPack");
    const std::string folder = ZuntAmpHelper::getAmpFolder (ampId);
    // Refused before anything is staged or set, so the model keeps its current amp.
    if (folder.empty())
    {
        log (__FILE__, __LINE__, "[ERROR] amp id refused: \"%s\" names no amp folder", ampId.c_str());
        throw AmpModelExceptionTypeInvalidFileFormat;
    }
    // Staging can throw, so it comes before the first set(): "is_remote" changes only once the amp
    // has been read.
    StagedAmp staged = StagedAmp::fromFolder (folder);
    set ("is_remote", makeVariant (false), nullptr);
    apply (staged);
}

// Unlike load(), this leaves "is_remote" as it was.
void AmpModel::loadWithPack (const std::string& folder)
{
    ScopeLogger trace (__FILE__, __LINE__, "AmpModel::loadWithPack");
    StagedAmp staged = StagedAmp::fromFolder (folder);
    apply (staged);
}

void AmpModel::loadWithData (const Json::Value& amp)
{
    StagedAmp staged = StagedAmp::fromObject (amp);
    apply (staged);
}

void AmpModel::apply (StagedAmp& staged)
{
    // Held for the whole change, so a reset on another thread cannot free them meanwhile.
    const QMVariantPtr panelValue = get (kControlPanelKey);
    const QMVariantPtr pathValue = get (kSigPathKey);
    auto* panel = dynamic_cast<PanelModel*> (asModel (panelValue));
    auto* path = dynamic_cast<SigPathModel*> (asModel (pathValue));

    // The icon does not depend on the template: it is set even when no panel was staged.
    if (panel != nullptr)
        panel->set (kIconKey, makeVariant (staged.icon), nullptr);
    // The new id must be in place before the marker checks below, which find the amp folder
    // through "ampId".
    set ("ampId", makeVariant (staged.id), nullptr);
    set ("ampName", makeVariant (staged.name), nullptr);
    set ("ampCategory", makeVariant (staged.category), nullptr);
    // Listeners learn of a new panel, although the object stays and its template follows below.
    triggerChange (kControlPanelKey, { { "newValue", panelValue } }, nullptr);
    // Asked before the id was set, both checks would look in the previous amp's folder.
    set ("isCustomOrDownloaded", makeVariant (isUserAmp() || isDownloadedAmp()), nullptr);

    // Replaced before the blocks move, so code that runs during the move and asks for stored data
    // gets the new amp's.
    keepData (staged.data);
    // The blocks go into the existing path object instead of a new one, so pointers to that path
    // stay valid across a load.
    if (path != nullptr && staged.path != nullptr)
        path->takeBlocksFrom (*staged.path);
    if (panel != nullptr && staged.panel)
        panel->deserializeJson (*staged.panel);
}

// ---- Saves ----

std::string AmpModel::saveAs (const std::string& name, const std::string& category, bool newAmp, const std::string& marker,
                              const std::string& iconBase64)
{
    const std::string currentId = getString ("ampId");
    // The current id is kept beside the new one because a new amp still takes its images from the
    // current amp's folder.
    const std::string id = newAmp ? ZuntAmpHelper::createUuid() : currentId;
    const std::string folder = ZuntAmpHelper::getAmpFolder (id);
    log (__FILE__, __LINE__, "AMP %s: saveAs:%s category:%s newAmp:%d, path:%s", id.c_str(), name.c_str(), category.c_str(),
         newAmp ? 1 : 0, folder.c_str());
    if (folder.empty())
    {
        log (__FILE__, __LINE__, "[ERROR] amp not saved: the amp id \"%s\" names no amp folder", id.c_str());
        return {};
    }

    // Held to the end of the save, as the panel is used both for the template and for the icon at
    // the end.
    const QMVariantPtr panelValue = get (kControlPanelKey);
    auto* panel = dynamic_cast<PanelModel*> (asModel (panelValue));
    Json::Value meta (Json::objectValue);
    meta["displayName"] = name;
    meta["id"] = id;
    meta["description"] = "description for " + name;
    meta["version"] = kFormatVersion;
    meta["category"] = ! category.empty() ? category : getString ("ampCategory");

    // With "written &&" in front, a call is skipped once an earlier one failed: if data.json
    // cannot be written, template.json and meta.json are not attempted.
    bool written = ZuntAmpHelper::createFolder (folder);
    written = written && ZuntAmpHelper::writeJsonFile (serializeToJson(), ZuntAmpHelper::joinPath (folder, "data.json"));
    written = written && ZuntAmpHelper::writeJsonFile (panel != nullptr ? panel->serializeToJson() : Json::Value (Json::objectValue),
                                                       ZuntAmpHelper::joinPath (folder, "template.json"));
    written = written && ZuntAmpHelper::writeJsonFile (meta, ZuntAmpHelper::joinPath (folder, "meta.json"));

    // Saving in place has the same folder as source and target, so images are copied only for a
    // new amp. The copy's result is not counted: an amp without a background is still saved.
    const std::string sourceFolder = ZuntAmpHelper::getAmpFolder (currentId);
    if (newAmp && ! sourceFolder.empty())
        ZuntAmpHelper::copyFileIfExists (ZuntAmpHelper::joinPath (sourceFolder, "background.png"), ZuntAmpHelper::joinPath (folder, "background.png"));
    // This result does count, since a new amp without its marker would not be recognised by
    // hasMarker().
    if (newAmp && ! marker.empty())
        written = written && ZuntAmpHelper::createMarkerFile (ZuntAmpHelper::pathIn (folder, marker));

    // An empty icon is no icon: the folder keeps (or a new amp copies) the icon it had.
    if (! iconBase64.empty())
    {
        const auto bytes = base64Decode (iconBase64);
        written = written && ZuntAmpHelper::writeBinaryFile (bytes.data(), bytes.size(), ZuntAmpHelper::joinPath (folder, "icon.png"));
    }
    else if (newAmp && ! sourceFolder.empty())
        ZuntAmpHelper::copyFileIfExists (ZuntAmpHelper::joinPath (sourceFolder, "icon.png"), ZuntAmpHelper::joinPath (folder, "icon.png"));

    // Only a new folder is removed on failure. The amp's own folder held the amp before this call
    // and is kept.
    if (! written)
    {
        log (__FILE__, __LINE__, "[ERROR] amp %s could not be written to %s", id.c_str(), folder.c_str());
        if (newAmp)
            ZuntAmpHelper::deleteFile (folder);
        return {};
    }
    // The live panel takes the icon only after the files are written, and only for a save in
    // place; a new amp is not the one this model shows.
    if (! newAmp && ! iconBase64.empty() && panel != nullptr)
        panel->set (kIconKey, makeVariant (ZuntAmpHelper::kPngDataUrlPrefix + iconBase64), nullptr);
    return id;
}

bool AmpModel::save (const std::string& iconBase64)
{
    // saveAs() returns the id on success, so an empty text means failure.
    return ! saveAs (getString ("ampName"), getString ("ampCategory"), false, std::string(), iconBase64).empty();
}

std::string AmpModel::saveAsNew (const std::string& name, const std::string& category, const std::string& iconBase64)
{
    return saveAs (name, category, true, ZuntAmpHelper::kUserMarker, iconBase64);
}

std::string AmpModel::saveWithData (const Json::Value& data, const Json::Value& meta, const Json::Value& panel,
                                    const std::string& backgroundUrl, const std::string& marker, const std::string& iconBase64,
                                    const std::string& backgroundBase64, const HttpDownloadLimits& limits)
{
    ScopeLogger trace (__FILE__, __LINE__, "AmpModel::saveWithData");
    const std::string id = ZuntAmpHelper::createUuid();
    const std::string folder = ZuntAmpHelper::getAmpFolder (id);
    log (__FILE__, __LINE__, "Preset ID= %s, background.length= %d, smallIconData.length= %d", id.c_str(), int (backgroundUrl.size()),
         int (iconBase64.size()));
    // Null passes because setting a member below turns it into an object. A string, number or
    // array would raise an error in the JSON library there.
    if (! meta.isObject() && ! meta.isNull())
    {
        log (__FILE__, __LINE__, "[ERROR] received amp not saved: its meta is no JSON object");
        return {};
    }

    // The id is replaced in a copy, so an id received with the amp is not used and the caller's
    // meta stays as it was.
    Json::Value ownMeta = meta;
    ownMeta["id"] = id;
    bool written = ZuntAmpHelper::createFolder (folder);
    written = written && ZuntAmpHelper::writeJsonFile (data, ZuntAmpHelper::joinPath (folder, "data.json"));
    written = written && ZuntAmpHelper::writeJsonFile (panel, ZuntAmpHelper::joinPath (folder, "template.json"));
    written = written && ZuntAmpHelper::writeJsonFile (ownMeta, ZuntAmpHelper::joinPath (folder, "meta.json"));

    const std::string background = ZuntAmpHelper::joinPath (folder, "background.png");
    // Decoded data takes precedence: when it is present the URL is not looked at. Failing to write
    // it fails the save, unlike a failed download.
    if (! backgroundBase64.empty())
    {
        const auto bytes = base64Decode (backgroundBase64);
        written = written && ZuntAmpHelper::writeBinaryFile (bytes.data(), bytes.size(), background);
    }
    else if (backgroundUrl.empty())
        log (__FILE__, __LINE__, "no user-imported background image");
    else if (written)
    {
        // The amp is whole without its background: a failed download is logged, not a failure.
        std::string error;
        if (! HttpFileDownload::toFile (backgroundUrl, background, limits, error))
            log (__FILE__, __LINE__, "[Download preset]: failed to download background.png: %s", error.c_str());
    }

    if (! marker.empty())
        written = written && ZuntAmpHelper::createMarkerFile (ZuntAmpHelper::pathIn (folder, marker));

    // An empty icon leaves the flag alone, so the amp is still saved.
    if (iconBase64.empty())
        log (__FILE__, __LINE__, "*** fail to write icon.png");
    else if (written)
    {
        log (__FILE__, __LINE__, "icon.png: std::istringstream.size()= %d", int (iconBase64.size()));
        const auto bytes = base64Decode (iconBase64);
        // A plain assignment is enough, as this branch runs only while the flag is true.
        written = ZuntAmpHelper::writeBinaryFile (bytes.data(), bytes.size(), ZuntAmpHelper::joinPath (folder, "icon.png"));
        log (__FILE__, __LINE__, "icon.png: std::ofstream.size()= %d", written ? int (bytes.size()) : 0);
    }

    // The folder was made under a new id in this call, so removing it takes no earlier amp away.
    if (! written)
    {
        log (__FILE__, __LINE__, "[ERROR] received amp could not be written to %s", folder.c_str());
        ZuntAmpHelper::deleteFile (folder);
        return {};
    }
    return id;
}

bool AmpModel::makeRemotePreset (Json::Value& presets, const std::string& name, int model, int type, const std::string& iconBase64)
{
    // Five models per type, with the model counting fastest: model 2 of type 3 is element 2 + 5 ×
    // 3 = 17. The sum is done in long long because 5 × type can exceed an int.
    const long long index = (long long) model + 5LL * type;
    // The order matters: the sign, array and size tests come before the element is touched,
    // because indexing a non-const JSON array past its end would enlarge it. A null element is
    // accepted and becomes an object below.
    if (model < 0 || type < 0 || ! presets.isArray() || index >= (long long) presets.size()
        || ! (presets[Json::ArrayIndex (index)].isObject() || presets[Json::ArrayIndex (index)].isNull()))
    {
        log (__FILE__, __LINE__, "[ERROR] no hardware preset %lld (model %d, type %d) in a list of %u", index, model, type,
             presets.isArray() ? presets.size() : 0u);
        return false;
    }

    const QMVariantPtr panelValue = get (kControlPanelKey);
    auto* panel = dynamic_cast<PanelModel*> (asModel (panelValue));
    // Set before the panel is serialized below, so the template is written from a panel that
    // already has the new icon.
    if (panel != nullptr && ! iconBase64.empty())
        panel->set (kIconKey, makeVariant (ZuntAmpHelper::kPngDataUrlPrefix + iconBase64), nullptr);

    // A reference into the list: the assignments change the caller's presets directly, and members
    // not named here keep their values.
    Json::Value& preset = presets[Json::ArrayIndex (index)];
    preset["data"] = serializeToJson();
    preset["template"] = panel != nullptr ? panel->serializeToJson() : Json::Value (Json::objectValue);
    preset["meta"]["displayName"] = name;
    // The type comes first here, unlike in the index: model 2 of type 3 gives "W4-3-2".
    preset["meta"]["id"] = "W4-" + std::to_string (type) + "-" + std::to_string (model);
    // Read back from the panel, so an empty iconBase64 hands over the icon the panel already had.
    preset["icon"] = panel != nullptr ? panel->getString (kIconKey) : ZuntAmpHelper::kPngDataUrlPrefix + iconBase64;
    return true;
}

bool AmpModel::deleteFolder()
{
    const std::string folder = ZuntAmpHelper::getAmpFolder (getString ("ampId"));
    // Stops here so that an empty path is never passed to the deletion.
    if (folder.empty())
    {
        log (__FILE__, __LINE__, "[ERROR] amp folder not deleted: the amp id \"%s\" names none", getString ("ampId").c_str());
        return false;
    }
    ZuntAmpHelper::deleteFile (folder);
    // The folder's absence decides, so a folder that was already gone also counts as deleted.
    return ! ZuntAmpHelper::exists (folder);
}

bool AmpModel::hasMarker (const std::string& name)
{
    // Looks at the disk on each call, so it notices a marker added or removed since the load,
    // which the stored "isCustomOrDownloaded" does not.
    return ZuntAmpHelper::exists (ZuntAmpHelper::pathIn (ZuntAmpHelper::getAmpFolder (getString ("ampId")), name));
}

bool AmpModel::isUserAmp()
{
    return hasMarker (ZuntAmpHelper::kUserMarker);
}

bool AmpModel::isDownloadedAmp()
{
    return hasMarker (ZuntAmpHelper::kDownloadMarker);
}

// ---- Panel controls ----

int AmpModel::getPanelControlCount()
{
    // Panel and list are held as values while they are used, so a reset on another thread cannot
    // free them. A missing panel or list counts as 0 controls.
    const QMVariantPtr panelValue = get (kControlPanelKey);
    auto* panel = dynamic_cast<PanelModel*> (asModel (panelValue));
    const QMVariantPtr elements = panel != nullptr ? panel->get ("elements") : nullptr;
    auto* collection = dynamic_cast<QMCollection*> (asModel (elements));
    return collection != nullptr ? collection->size() : 0;
}

// Works in two lookups: the control at the index in the panel's "elements", then the first block
// in the path whose "id" equals the control's "indexID". A control with "indexID" "x" and
// "paramID" "2" gives block "x" and parameter 2.
QMVariantPtr AmpModel::controlTarget (int index, int& paramIndex)
{
    const QMVariantPtr panelValue = get (kControlPanelKey);
    auto* panel = dynamic_cast<PanelModel*> (asModel (panelValue));
    const QMVariantPtr elements = panel != nullptr ? panel->get ("elements") : nullptr;
    auto* controls = dynamic_cast<QMCollection*> (asModel (elements));
    const QMVariantPtr control = controls != nullptr ? controls->at (index) : nullptr;
    QMModel* controlModel = asModel (control);
    // paramIndex is left untouched here, which is why the callers start it at 0.
    if (controlModel == nullptr)
        return nullptr;

    paramIndex = parameterIndexOf (controlModel->getString ("paramID"));
    const QMVariantPtr pathValue = get (kSigPathKey);
    auto* path = dynamic_cast<SigPathModel*> (asModel (pathValue));
    QMCollection* blocks = path != nullptr ? path->blocks() : nullptr;
    // By now paramIndex is set even if no block matches, so callers must test the returned value
    // and not the index.
    return blocks != nullptr ? blockItemOf (*blocks, controlModel->getString ("indexID")) : nullptr;
}

float AmpModel::getPanelControlValue (int index)
{
    int paramIndex = 0;
    // Must outlive the raw block pointer below, which points into it.
    const QMVariantPtr target = controlTarget (index, paramIndex);
    auto* block = dynamic_cast<BlockModel*> (asModel (target));
    return block != nullptr ? block->getParam (paramIndex) : 0.0f;
}

std::string AmpModel::getPanelControlText (int index)
{
    int paramIndex = 0;
    const QMVariantPtr target = controlTarget (index, paramIndex);
    auto* block = dynamic_cast<BlockModel*> (asModel (target));
    return block != nullptr ? block->getParameterText (paramIndex) : std::string();
}

void AmpModel::setPanelControlValue (int index, float value)
{
    int paramIndex = 0;
    const QMVariantPtr target = controlTarget (index, paramIndex);
    // The value goes to the block and not to the control; without a matching block nothing
    // happens.
    if (auto* block = dynamic_cast<BlockModel*> (asModel (target)))
        block->setParam (paramIndex, value, nullptr);
}

int AmpModel::findPanelControl (const std::string& blockId, int paramIndex)
{
    const QMVariantPtr panelValue = get (kControlPanelKey);
    auto* panel = dynamic_cast<PanelModel*> (asModel (panelValue));
    const QMVariantPtr elements = panel != nullptr ? panel->get ("elements") : nullptr;
    auto* controls = dynamic_cast<QMCollection*> (asModel (elements));
    if (controls == nullptr)
        return -1;
    // Searched from the back: if controls 1 and 4 drive the same parameter, the answer is 4.
    for (int i = controls->size() - 1; i >= 0; --i)
    {
        const QMVariantPtr control = controls->at (i);
        QMModel* model = asModel (control);
        // Compares the control's own ids only, so a control is found even when the path has no
        // such block.
        if (model != nullptr && model->getString ("indexID") == blockId && parameterIndexOf (model->getString ("paramID")) == paramIndex)
            return i;
    }
    return -1;
}

// ---- The amp data read last ----

bool AmpModel::hasStoredBlock (const std::string& typeId) const
{
    return ! storedBlockData (typeId).isNull();
}

Json::Value AmpModel::storedBlockData (const std::string& typeId) const
{
    // This local copy must stay alive, as the references below point into it. Being const, it
    // answers a missing member with null instead of inserting one.
    const Json::Value data = storedData();
    // Each level is checked to be an object before it is indexed, because the JSON library raises
    // an error when a string, number or array is asked for a named member.
    const Json::Value& path = data.isObject() ? data["sigPath"] : Json::Value::nullSingleton();
    const Json::Value& blocks = path.isObject() ? path["blocks"] : Json::Value::nullSingleton();
    const Json::Value& items = blocks.isObject() ? blocks["items"] : Json::Value::nullSingleton();
    if (! items.isArray())
        return {};
    // A match is returned by value, since the data it sits in ends with this call.
    for (const auto& block : items)
        if (block.isObject() && block["id"].isString() && block["id"].asString() == typeId)
            return block;
    return {};
}
