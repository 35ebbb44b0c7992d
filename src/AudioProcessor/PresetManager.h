#pragma once

#include "PresetList.h"
#include "PresetManagerDeviceContext.h"

#include <json/json.h>

#include <cstdint>
#include <mutex>
#include <string>

class AmpModel;
class AppModel;
class BlockModel;

/** The store of amps and presets over the user folder for one processor instance: the instance's
    state file, loading amps into the current amp (the amp of the application model's project),
    the amp lists, local presets per block type, amp-pack import, amp editing, and the category
    index (PresetList) kept in step with all of them.

    Names from outside (amp ids, block types, preset names, the ids in a pack) are accepted only
    when they are one path component (PresetNames); an operation given anything else changes
    nothing and answers false, an empty text or an empty value. Listings are sorted by byte order
    of the folder and file names, so they are the same on every machine.

    Model changes raise their events synchronously on the calling thread.

    Threads: any thread. One re-entrant mutex is held around every operation, so calls from the
    message thread, the page-command thread and the hardware unit's threads never overlap, and a
    listener that calls back into the store on the same thread does not deadlock. The static amp
    lists hold no state and take no lock. */
class PresetManager
{
public:
    /** Decides which amp folders an amp list takes. */
    class AmpsFilterProc
    {
    public:
        virtual ~AmpsFilterProc() = default;
        /** Any thread: whether the amp folder at the path belongs to the list. */
        virtual bool accept (const std::string& ampFolder) const = 0;
    };

    PresetManager();
    virtual ~PresetManager();

    PresetManager (const PresetManager&) = delete;
    PresetManager& operator= (const PresetManager&) = delete;

    // ---- Set by the processor right after construction ----

    /** The processor's application model, not owned; it outlives the store. */
    void setAppModel (AppModel* model);
    /** The processor instance's id, a UUID; it names the state file. */
    void setProcessorId (const std::string& id);
    /** Where the connected hardware unit's context comes from (standalone program only). */
    void setDeviceContextSource (UnitDeviceContextSource source);

    // ---- The instance's state file: "appModel_<processor id>.json" in the user folder ----

    /** Reads the state file into the application model when it exists and reads cleanly; a file
        that is missing, not JSON or not a model leaves the model as it was. */
    virtual void loadState();
    /** Writes the application model over the state file; false when it could not be written. */
    virtual bool saveState();
    /** The state file (or the page set's default model) through the application model; when that
        fails, the first amp of the amps folder and the bottom bar's defaults. True when one of the
        two loaded; with neither the model stays as it was (an empty amp at start-up). Never
        throws. */
    virtual bool restoreState();

    // ---- Loading the current amp ----

    /** AmpModel::load of the id: true, or its AmpModelExceptionType passes to the caller. */
    virtual bool loadAmp (const std::string& ampId);
    /** The unit's cached preset of (model, type), slot model + 5 × type, into the current amp,
        marked "is_remote" with its "model" and "type". False, nothing changed, unless model and
        type are 0 to 4 and the slot holds a preset object. A load's AmpModelExceptionType passes
        to the caller with the three marks as they were. */
    virtual bool loadRemotePreset (const Json::Value& presets, int model, int type);
    /** The current amp stored as the unit's cached preset of (model, type); false without a
        read-out unit or outside 0 to 4. */
    virtual bool makeRemotePreset (IUnitDeviceContext* context, const std::string& name, int model, int type,
                                   const std::string& iconBase64);

    // ---- Unit preset backups (PresetManagerBackups.cpp) ----
    // Named backups of the unit's 25 cached presets in the warehouse folder, listed in its
    // "warehouse.json". The unit id is passed along but every unit of the model shares the folder.
    /** The cached presets written as a new backup; false (and not listed) when any file of it
        cannot be written. An index that does not parse is moved aside, never overwritten. */
    virtual bool backupRemotePresets (IUnitDeviceContext* context, const std::string& unitId, const std::string& name);
    /** The index: [] without one, null when it does not parse (or after the last delete). */
    virtual Json::Value getAllBackupPresets (const std::string& unitId);
    /** False for an id that is no path component, is not listed, or without an index. */
    virtual bool deleteBackupPresets (const std::string& unitId, const std::string& backupId);
    /** The backup's 25 presets into the cache; false, the cache untouched, for an id that is no
        path component or not listed, or whose folder is gone. A single missing file gives null
        for its member (the bare prefix for the icon). */
    virtual bool restoreBackupPresets (IUnitDeviceContext* context, const std::string& unitId,
                                       const std::string& backupId);

    // ---- Amp editing ----

    /** Writes the current amp over its own folder (with the icon, base64 PNG without a data-URL
        prefix), then moves the index file's time on; false when the folder was not written. */
    virtual bool saveAmp (const std::string& iconBase64);
    /** A new user amp of the current amp, with that name, category (in its meta as in the index)
        and icon, listed at the end of the category. The new id; empty, nothing written, when the
        category is unknown to the index (other than "custom") or the amp could not be written. */
    virtual std::string saveAmpAs (const std::string& name, const std::string& category, const std::string& iconBase64);
    /** A new user amp copied from an amp folder (display name, data, panel, icon, background) into
        the category, listed at its end; false, nothing written, for an amp that cannot be loaded
        or an unknown category. */
    virtual bool duplicateAmp (const std::string& ampId, const std::string& category);
    /** Moves the amp to the end of the category in the index and writes the category into its
        meta (when the meta parses). False, nothing changed, for a category the index lacks
        (other than "custom"). */
    virtual bool setAmpCategory (const std::string& ampId, const std::string& category);
    /** Takes the amp out of the index and deletes its folder (factory amps too). */
    virtual void deleteAmp (const std::string& ampId);
    /** The meta's "displayName" := name (when the meta parses; no meta is created), then the index
        file is written back. The current amp's model is not changed. */
    virtual void renameAmp (const std::string& ampId, const std::string& name);

    // ---- Local presets: ModulePresets/<folder type>/<name>.json ----

    /** The names of the type's preset files (any extension, the last one cut off), sorted. */
    virtual Json::Value getLocalPresets (const std::string& typeId);
    /** Applies the preset to the current amp's first block of that type, keeping the block's
        "id" and "isActive"; the block takes the preset's name. */
    virtual void loadLocalPreset (const std::string& typeId, const std::string& name);
    /** Names the block after the preset and writes it as the preset (making the type's folder);
        false when there is no such block or the file could not be written. */
    virtual bool saveLocalPreset (const std::string& typeId, const std::string& name);
    /** Moves the preset file; a block named oldName takes newName once the move succeeded. False,
        nothing changed, when newName exists or the move fails. */
    virtual bool renameLocalPreset (const std::string& typeId, const std::string& oldName, const std::string& newName);
    /** Deletes the preset file; a block carrying its name becomes "Untitled". */
    virtual void deleteLocalPreset (const std::string& typeId, const std::string& name);

    // ---- Queries ----

    /** Every amp id of the index, category by category. */
    virtual Json::Value getCategories();
    /** {"data", "template", "meta"} of the current amp, its meta showing the current "ampName";
        for an amp of the unit's cache the cached preset of its slot. An empty object when the
        meta cannot be read (or, with a unit source, no read-out unit holds the slot). */
    virtual Json::Value getCurrentAmpData();
    /** {"data", "template", "meta"} of an amp folder, each only when its file parses. */
    virtual Json::Value getAmpData (const std::string& ampId);
    /** The type ids of the current amp's active blocks joined by ','; a "zunt.cab" carries the
        value of its parameter 0: "zunt.preamp,zunt.cab(0.500000)". */
    virtual std::string getActiveBlocks();

    // ---- Amp packs ----

    /** Imports every amp of a pack file as a user amp filed under "custom"; true when every group
        of the file was read and written. The first failure answers false; amps of earlier groups
        stay, the failing group leaves nothing. An amp id already present is skipped. */
    bool importPack (const std::string& packPath);

    // ---- The category index ----

    void initCategories();
    bool reloadCategories();
    void mergeFactoryCategories();
    bool isCategoryIndexUnchanged();
    bool reorderAmp (const std::string& category, int32_t fromIndex, int32_t toIndex);
    std::string getCategoryOfAmp (const std::string& ampId);
    /** Files an amp (a downloaded one) under "custom"; false for an id that is no path
        component. */
    bool addCustomAmp (const std::string& ampId);

    // ---- Amp lists: ids of the amps folder's amps, sorted by folder name ----

    /** The meta ids of the folders the filter accepts; folders without a usable id are left out. */
    static Json::Value getAmps (const AmpsFilterProc& filter);
    /** Amps without the user and the download marker. */
    static Json::Value getFactoryDefaultAmps();
    /** Amps with either marker. */
    static Json::Value getCustomAmps();
    /** Amps with the download marker. */
    static Json::Value getDownloadAmps();

private:
    /** The current amp, held for the length of one operation. */
    struct CurrentAmp;

    /** A category a new or moved amp may be filed under. */
    bool isFilingCategory (const std::string& category) const;
    BlockModel* blockOfType (CurrentAmp& amp, const std::string& typeId);
    /** The block's "name" := name; the impulse-response loader's "wavFileName" too. */
    static void nameBlock (BlockModel& block, const std::string& typeId, const std::string& name);
    /** One group of a pack into a new amp folder; false, the folder taken away, when a file
        could not be written. */
    bool writePackAmp (const Json::Value& record, const std::string& ampId);
    std::string stateFilePath() const;

    mutable std::recursive_mutex mutex;
    std::string processorId;
    AppModel* appModel = nullptr;
    PresetList presetList;
    UnitDeviceContextSource deviceContextSource;
};
