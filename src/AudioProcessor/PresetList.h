#pragma once

#include <json/json.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

/** The order in which the page shows amps: named categories, each an ordered list of amp ids.

    It is kept in "cate.idx" in the user folder, a JSON array of {"category", "amps": [{"id",
    "display_order"}]} written in category order; it is seeded from the page set's
    "Config/category.json" (an array of {"category", "amps": [{"id"}]}) and the user's own amps.
    Categories are kept, walked and written in ascending byte order of their names. "custom" is
    the fallback category: amps that name no category (or one the index lacks) are filed there,
    and adding to it creates it.

    Several instances (the standalone program, each plug-in instance, in one process or several)
    each hold an index over the same file. Every write takes an exclusive lock on the file's folder
    and first reloads the file when another instance changed it since this one last read or wrote
    it, so no instance erases the others' changes. Reads use what was loaded; the editor reloads
    when isFileUnchanged says another instance wrote.

    Threads: any thread; one mutex around every operation. Nothing throws; results and log lines
    report failures. */
class PresetList
{
public:
    static constexpr const char* kCustomCategory = "custom";
    static constexpr const char* kIndexFileName = "cate.idx";
    /** Where a "cate.idx" that does not parse is moved aside to, replacing an older one. */
    static constexpr const char* kDamagedIndexFileName = "cate.idx.damaged";

    /** What identifies one version of the index file: its modification time, size, file number
        and a hash of its content (the time alone is too coarse for two quick writes). */
    struct FileStamp
    {
        bool exists = false;
        int64_t modifiedNs = 0;
        uint64_t size = 0;
        uint64_t inode = 0;
        uint64_t contentHash = 0;

        bool operator== (const FileStamp& other) const;
        bool operator!= (const FileStamp& other) const { return ! (*this == other); }
    };

    PresetList() = default;

    /** load; when that fails, initFromFactory. */
    void init();
    /** Reads "cate.idx" into the index (replacing it), then files every downloaded amp the index
        lacks under its meta's category ("custom" when it names none or an unknown one) and saves
        when that added any. A file that is missing, empty or not an index is logged ("Not able to
        read preset list!!") and, when present, moved aside; the index then stays as it was and the
        answer is false. */
    bool load();
    /** Builds the index from "category.json" (every factory category, with those of its amps whose
        folder exists) and the user's and downloaded amps (under their meta's category, or
        "custom"), then saves. False, index and file untouched, when "category.json" does not
        parse. */
    bool initFromFactory();
    /** Puts every factory amp whose folder exists back at the head of its factory category, in the
        order of "category.json", and drops the factory amps whose folders are gone; then saves. */
    void mergeFactory();
    /** Writes the index; false when the file could not be written. */
    bool save();
    /** load, after which the index holds exactly the file's categories; a file that cannot be read
        leaves the index as it was. */
    bool reload();

    /** Appends the id to the category (created when it is "custom"). False, nothing written, for
        another unknown category; an id already in that category stays where it is. */
    bool add (const std::string& category, const std::string& ampId);
    /** Takes the id's first occurrence out of every category that holds it and saves once; false
        when no category held it (nothing written). */
    bool remove (const std::string& ampId);
    /** Moves the id at fromIndex of the category to toIndex (a, b, c, d with 0 → 2 gives b, c, a,
        d) and saves. False, nothing written, for equal indexes, an unknown category or an index
        outside the list. */
    bool reorder (const std::string& category, int32_t fromIndex, int32_t toIndex);
    /** Writes the index back, moving the file's time on, so other instances see the amp's change. */
    bool touch (const std::string& ampId, const std::string& name);

    bool hasCategory (const std::string& category) const;
    /** The first category in order holding the id; "custom" when none does. */
    std::string getCategoryOf (const std::string& ampId) const;
    /** The ids of a category in order; empty for an unknown category. */
    std::vector<std::string> idsOf (const std::string& category) const;
    /** Every id, category after category in order, without the names. */
    Json::Value toJson() const;

    /** Takes the current file's stamp as the one this instance knows. */
    void stampFileTime();
    /** Whether the file is still the version this instance last loaded or wrote. */
    bool isFileUnchanged() const;
    /** The stamp of the file as it is now (exists false when it is missing). */
    static FileStamp getIndexFileTime();

    static std::string indexFilePath();
    static std::string factoryCategoriesPath();

private:
    using CategoryMap = std::map<std::string, std::vector<std::string>>;

    bool loadLocked();
    bool initFromFactoryLocked();
    bool saveLocked();
    /** Before a write: reloads when another instance changed the file. */
    void catchUpLocked();
    void stampLocked();
    /** Files every downloaded amp that the index lacks; whether any was added. */
    bool addDownloadedAmps (CategoryMap& categories) const;

    mutable std::mutex mutex;
    CategoryMap categoryMap;
    FileStamp indexFileTime;
};
