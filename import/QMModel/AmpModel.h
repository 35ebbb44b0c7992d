#pragma once

#include "AmpModelException.h"
#include "HttpFileDownload.h"
#include "QMModel.h"

#include <mutex>

class BlockModel;
class PanelModel;
class SigPathModel;
struct StagedAmp;

/** One amp: its signal path ("sigPath") and its control panel ("controlPanel"), both made anew by
    every reset (which leaves the new signal path unbound), plus its identity ("ampId", "ampName",
    "ampCategory", "isCustomOrDownloaded", set by the loads, and "is_remote"). Its JSON, the amp
    data, is {"sigPath": ...}; the panel is kept in the amp folder's template file apart from it.

    Amp folder ({amps}/{ampId}): "meta.json" {"category", "description", "displayName", "id",
    "version"}, "data.json" (the amp data), "template.json" (the panel), "icon.png",
    "background.png", and a marker file for amps the user made or downloaded.

    Loading is all or nothing: the amp is read, checked and its signal path built off the engine
    first; only then does the model change (identity, icon, blocks, panel, in that order), so a
    load that throws leaves the model exactly as it was. Saves report failure with an empty id or
    false, and a save never replaces an icon by nothing.

    Threads: any thread (the QMModel rules); one load or save of one amp at a time. The copy of the
    amp data read last is guarded by the model's own lock. */
class AmpModel : public QMModel
{
public:
    /** The amp format this build writes and the newest it reads. */
    static constexpr const char* kFormatVersion = "1.4";

    AmpModel();

    AttributeMap defaults() const override;
    std::string toString() const override { return "AmpModel"; }
    /** Keeps a copy of the amp data, then the signal path reads its member "sigPath" (a path that
        cannot be read keeps its previous blocks). */
    void deserializeJson (const Json::Value& json) override;
    Json::Value serializeToJson() override;

    /** Borrowed: valid until the next reset. */
    SigPathModel* sigPath();
    PanelModel* controlPanel();

    /** A copy of the amp data read last; null before the first reading (a reset keeps it). */
    Json::Value storedData() const;

    // ---- Loads; each throws AmpModelExceptionType and then has changed nothing ----

    /** The amp folder of the id ("is_remote" := false); an id that is no single path component
        is refused as an invalid format. */
    void load (const std::string& ampId);
    /** The amp folder at folder. "template.json" is optional: without a readable one the panel
        keeps its controls. */
    void loadWithPack (const std::string& folder);
    /** From {"meta": meta object, "icon": data URL, "data": amp data, "template": panel}; the
        panel is always read, and the tone-matching block a short path gains is dropped again. */
    void loadWithData (const Json::Value& amp);

    // ---- Saves ----

    /** Writes the amp into its own folder or, with newAmp, into a new one with a new id (copying
        the current amp's background, and its icon when iconBase64 is empty; with the marker file
        when one is named). The meta's category is the given one, else the current one. A non-empty
        iconBase64 becomes "icon.png" (and, for the amp's own folder, the panel's "iconImage").
        The amp id, or the empty text when a file could not be written (a new folder is then taken
        away again). The model's identity is not changed. */
    std::string saveAs (const std::string& name, const std::string& category, bool newAmp, const std::string& marker,
                        const std::string& iconBase64);
    /** saveAs into the amp's own folder with its own name and category; false when it failed. */
    bool save (const std::string& iconBase64);
    /** saveAs into a new folder with the user marker. */
    std::string saveAsNew (const std::string& name, const std::string& category, const std::string& iconBase64);
    /** A new amp folder from amp data received from the page: the data, the template, the meta with
        the new id, a background (decoded from backgroundBase64, else fetched from backgroundUrl;
        a background that cannot be had is logged, the amp is made without it), the marker, the
        icon. The new id, or the empty text (and no folder) when the amp could not be written. */
    static std::string saveWithData (const Json::Value& data, const Json::Value& meta, const Json::Value& panel,
                                     const std::string& backgroundUrl, const std::string& marker, const std::string& iconBase64,
                                     const std::string& backgroundBase64, const HttpDownloadLimits& limits = HttpDownloadLimits());
    /** Fills element model + 5 × type of the hardware unit's preset list with this amp ("data",
        "template", "meta" {"displayName", "id": "W4-<type>-<model>"}, "icon") and sets the panel's
        "iconImage" to the icon (an empty icon keeps the panel's and is written as that). False,
        and nothing changed, when that element does not exist. */
    bool makeRemotePreset (Json::Value& presets, const std::string& name, int model, int type, const std::string& iconBase64);

    /** Deletes the current amp's folder; false when "ampId" names no amp folder (the amps folder
        itself is never deleted). */
    bool deleteFolder();
    bool isUserAmp();
    bool isDownloadedAmp();
    /** Whether the current amp's folder holds a file of that name. */
    bool hasMarker (const std::string& name);

    // ---- The panel's controls, the host's automation parameters, in panel order ----

    int getPanelControlCount();
    /** The driven block parameter's value; 0 out of range or when no block matches. */
    float getPanelControlValue (int index);
    std::string getPanelControlText (int index);
    /** Sets the driven block parameter ("paramID" of the control's block) to the value. */
    void setPanelControlValue (int index, float value);
    /** The highest index of a control driving that parameter; -1 when none does. */
    int findPanelControl (const std::string& blockId, int paramIndex);

    /** Whether the amp data read last has a block of that type id, and a copy of the first one
        (null when none). */
    bool hasStoredBlock (const std::string& typeId) const;
    Json::Value storedBlockData (const std::string& typeId) const;

private:
    /** The staged amp becomes this one (nothing here can fail). */
    void apply (StagedAmp& staged);
    void keepData (const Json::Value& data);
    /** The block a panel control drives, held for the caller, and the parameter index; none when
        the index is out of range or no block matches. */
    QMVariantPtr controlTarget (int index, int& paramIndex);

    mutable std::mutex storedDataMutex;
    Json::Value lastData;
};
