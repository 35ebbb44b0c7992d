#include "PresetList.h"

#include "PresetManager.h"
#include "PresetManagerNames.h"

#include "ZuntAmpHelper.h"

#include "Log.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/** An exclusive advisory lock on the folder that holds the index file, for one read-modify-write
    of it. flock locks belong to the open file, so two indexes of one process exclude each other as
    two processes do. Without the folder there is nothing to lock (and nothing to write). */
class IndexFolderLock
{
public:
    explicit IndexFolderLock (const std::string& folder)
    {
        if (folder.empty())
            return;
        descriptor = ::open (folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (descriptor >= 0)
            while (::flock (descriptor, LOCK_EX) != 0 && errno == EINTR) {}
    }
    ~IndexFolderLock()
    {
        if (descriptor >= 0)
            ::close (descriptor); // releases the lock
    }
    IndexFolderLock (const IndexFolderLock&) = delete;
    IndexFolderLock& operator= (const IndexFolderLock&) = delete;

private:
    int descriptor = -1;
};

uint64_t contentHashOf (const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull; // FNV-1a
    for (const char c : bytes)
        hash = (hash ^ uint64_t (static_cast<unsigned char> (c))) * 1099511628211ull;
    return hash;
}

/** The categories of an index or factory file: an array of objects with a text "category"; other
    elements are passed over. Null when the value is not an array. */
const Json::Value* categoryArrayOf (const Json::Value& root)
{
    return root.isArray() ? &root : nullptr;
}

bool categoryEntryOf (const Json::Value& element, std::string& name, std::vector<std::string>& ids)
{
    if (! element.isObject() || ! element["category"].isString())
        return false;
    name = element["category"].asString();
    ids.clear();
    const Json::Value& amps = element["amps"];
    if (amps.isArray())
        for (const auto& amp : amps)
            if (amp.isObject() && amp["id"].isString())
                ids.push_back (amp["id"].asString());
    return true;
}

bool holds (const std::vector<std::string>& ids, const std::string& id)
{
    return std::find (ids.begin(), ids.end(), id) != ids.end();
}

void appendOnce (std::vector<std::string>& ids, const std::string& id)
{
    if (! holds (ids, id))
        ids.push_back (id);
}

/** The amp's meta "category"; empty when it has none that is text. */
std::string ampCategoryOf (const std::string& ampId)
{
    try
    {
        return ZuntAmpHelper::getAmpCategory (ampId);
    }
    catch (const Json::Exception&)
    {
        return {};
    }
}

bool ampFolderExists (const std::string& ampId)
{
    return ZuntAmpHelper::exists (ZuntAmpHelper::getAmpFolder (ampId));
}

} // namespace

bool PresetList::FileStamp::operator== (const FileStamp& other) const
{
    return exists == other.exists && modifiedNs == other.modifiedNs && size == other.size && inode == other.inode
           && contentHash == other.contentHash;
}

std::string PresetList::indexFilePath()
{
    return ZuntAmpHelper::pathIn (ZuntAmpHelper::getUserFolder(), kIndexFileName);
}

std::string PresetList::factoryCategoriesPath()
{
    return ZuntAmpHelper::pathIn (ZuntAmpHelper::getConfigFolder(), "category.json");
}

PresetList::FileStamp PresetList::getIndexFileTime()
{
    FileStamp stamp;
    const std::string path = indexFilePath();
    struct stat status {};
    if (path.empty() || ::stat (path.c_str(), &status) != 0 || ! S_ISREG (status.st_mode))
        return stamp;
    stamp.exists = true;
    stamp.modifiedNs = int64_t (status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.size = uint64_t (status.st_size);
    stamp.inode = uint64_t (status.st_ino);
    std::string bytes;
    if (ZuntAmpHelper::readTextFile (path, bytes))
        stamp.contentHash = contentHashOf (bytes);
    return stamp;
}

// ---- Loading ----

void PresetList::init()
{
    std::lock_guard<std::mutex> lock (mutex);
    IndexFolderLock fileLock (ZuntAmpHelper::getUserFolder());
    if (! loadLocked())
        initFromFactoryLocked();
}

bool PresetList::load()
{
    std::lock_guard<std::mutex> lock (mutex);
    IndexFolderLock fileLock (ZuntAmpHelper::getUserFolder());
    return loadLocked();
}

bool PresetList::reload()
{
    return load();
}

bool PresetList::loadLocked()
{
    const std::string path = indexFilePath();
    Json::Value root;
    const bool parsed = ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (path), root);
    const Json::Value* elements = parsed ? categoryArrayOf (root) : nullptr;
    if (elements == nullptr)
    {
        log (__FILE__, __LINE__, "Not able to read preset list!!");
        // Kept for the user to look at or mend: the index is rebuilt, the file is not lost.
        if (ZuntAmpHelper::exists (path))
        {
            const std::string aside = ZuntAmpHelper::pathIn (ZuntAmpHelper::getUserFolder(), kDamagedIndexFileName);
            ZuntAmpHelper::deleteFile (aside);
            if (! ZuntAmpHelper::moveFile (path, aside))
                log (__FILE__, __LINE__, "[ERROR] the unreadable %s could not be moved aside", path.c_str());
        }
        return false;
    }

    CategoryMap loaded;
    std::string name;
    std::vector<std::string> ids;
    for (const auto& element : *elements)
        if (categoryEntryOf (element, name, ids))
            loaded[name] = ids; // of two elements of one category the later wins

    const bool added = addDownloadedAmps (loaded);
    categoryMap.swap (loaded);
    if (added)
        saveLocked();
    stampLocked();
    return true;
}

bool PresetList::addDownloadedAmps (CategoryMap& categories) const
{
    bool added = false;
    for (const auto& idValue : PresetManager::getDownloadAmps())
    {
        const std::string id = idValue.asString();
        std::string category = ampCategoryOf (id);
        if (! category.empty() && categories.count (category) == 0)
        {
            log (__FILE__, __LINE__, "[Error] There have unknown category name!, category= %s", category.c_str());
            category.clear();
        }
        auto& ids = categories[category.empty() ? kCustomCategory : category];
        if (! holds (ids, id))
        {
            ids.push_back (id);
            added = true;
        }
    }
    return added;
}

bool PresetList::initFromFactory()
{
    std::lock_guard<std::mutex> lock (mutex);
    IndexFolderLock fileLock (ZuntAmpHelper::getUserFolder());
    return initFromFactoryLocked();
}

bool PresetList::initFromFactoryLocked()
{
    Json::Value root;
    const Json::Value* elements = ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (factoryCategoriesPath()), root)
                                      ? categoryArrayOf (root)
                                      : nullptr;
    if (elements == nullptr)
    {
        log (__FILE__, __LINE__, "Not able to init preset list!!");
        return false;
    }

    CategoryMap built;
    std::string name;
    std::vector<std::string> ids;
    for (const auto& element : *elements)
    {
        if (! categoryEntryOf (element, name, ids))
            continue;
        auto& list = built[name]; // every factory category, even one whose amps are all missing
        list.clear();
        for (const auto& id : ids)
            if (PresetNames::isSafeComponent (id) && ampFolderExists (id))
                appendOnce (list, id);
    }

    for (const auto& idValue : PresetManager::getCustomAmps())
    {
        const std::string id = idValue.asString();
        std::string category = ampCategoryOf (id);
        // An amp filed nowhere would never be shown: one whose category the index lacks goes to
        // the fallback category too.
        if (! category.empty() && built.count (category) == 0)
        {
            log (__FILE__, __LINE__, "amp %s names the unknown category \"%s\": filed under custom", id.c_str(), category.c_str());
            category.clear();
        }
        appendOnce (built[category.empty() ? kCustomCategory : category], id);
    }

    categoryMap.swap (built);
    saveLocked();
    return true;
}

void PresetList::mergeFactory()
{
    std::lock_guard<std::mutex> lock (mutex);
    IndexFolderLock fileLock (ZuntAmpHelper::getUserFolder());
    Json::Value root;
    const Json::Value* elements = ZuntAmpHelper::parseJson (ZuntAmpHelper::readFile (factoryCategoriesPath()), root)
                                      ? categoryArrayOf (root)
                                      : nullptr;
    if (elements == nullptr)
    {
        log (__FILE__, __LINE__, "Not able to parse preset list!!");
        return;
    }
    catchUpLocked();

    std::string name;
    std::vector<std::string> ids;
    for (const auto& element : *elements)
    {
        if (! categoryEntryOf (element, name, ids))
            continue;
        for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        {
            for (auto& entry : categoryMap)
            {
                auto& list = entry.second;
                if (const auto found = std::find (list.begin(), list.end(), *id); found != list.end())
                {
                    list.erase (found);
                    break;
                }
            }
            const auto target = categoryMap.find (name);
            if (target != categoryMap.end() && PresetNames::isSafeComponent (*id) && ampFolderExists (*id))
                target->second.insert (target->second.begin(), *id);
        }
    }
    saveLocked();
}

// ---- Writing ----

bool PresetList::save()
{
    std::lock_guard<std::mutex> lock (mutex);
    IndexFolderLock fileLock (ZuntAmpHelper::getUserFolder());
    return saveLocked();
}

bool PresetList::saveLocked()
{
    Json::Value root (Json::arrayValue);
    for (const auto& [name, ids] : categoryMap)
    {
        Json::Value category (Json::objectValue);
        category["category"] = name;
        category["amps"] = Json::Value (Json::arrayValue);
        int order = 0;
        for (const auto& id : ids)
        {
            Json::Value amp (Json::objectValue);
            amp["id"] = id;
            amp["display_order"] = order++;
            category["amps"].append (amp);
        }
        root.append (category);
    }

    const std::string path = indexFilePath();
    ZuntAmpHelper::createFolder (ZuntAmpHelper::getUserFolder());
    if (! ZuntAmpHelper::writeJsonFile (root, path))
    {
        log (__FILE__, __LINE__, "[ERROR] the category index could not be written to %s", path.c_str());
        return false;
    }
    stampLocked();
    return true;
}

void PresetList::catchUpLocked()
{
    const FileStamp now = getIndexFileTime();
    if (now.exists && now != indexFileTime)
    {
        log (__FILE__, __LINE__, "the category index was changed by another instance: reloaded before writing");
        loadLocked();
    }
}

bool PresetList::add (const std::string& category, const std::string& ampId)
{
    std::lock_guard<std::mutex> lock (mutex);
    IndexFolderLock fileLock (ZuntAmpHelper::getUserFolder());
    catchUpLocked();
    auto found = categoryMap.find (category);
    if (found == categoryMap.end())
    {
        if (category != kCustomCategory)
            return false;
        found = categoryMap.emplace (category, std::vector<std::string>()).first;
    }
    if (holds (found->second, ampId))
        return true;
    found->second.push_back (ampId);
    return saveLocked();
}

bool PresetList::remove (const std::string& ampId)
{
    std::lock_guard<std::mutex> lock (mutex);
    IndexFolderLock fileLock (ZuntAmpHelper::getUserFolder());
    catchUpLocked();
    bool removed = false;
    for (auto& entry : categoryMap)
    {
        auto& list = entry.second;
        if (const auto found = std::find (list.begin(), list.end(), ampId); found != list.end())
        {
            list.erase (found);
            removed = true;
        }
    }
    return removed && saveLocked();
}

bool PresetList::reorder (const std::string& category, int32_t fromIndex, int32_t toIndex)
{
    std::lock_guard<std::mutex> lock (mutex);
    IndexFolderLock fileLock (ZuntAmpHelper::getUserFolder());
    catchUpLocked();
    if (fromIndex == toIndex)
        return false;
    const auto found = categoryMap.find (category);
    if (found == categoryMap.end())
        return false;
    auto& list = found->second;
    const auto size = int64_t (list.size());
    if (fromIndex < 0 || toIndex < 0 || fromIndex >= size || toIndex >= size)
        return false;
    const std::string id = list[size_t (fromIndex)];
    list.erase (list.begin() + fromIndex);
    list.insert (list.begin() + toIndex, id);
    return saveLocked();
}

bool PresetList::touch (const std::string&, const std::string&)
{
    std::lock_guard<std::mutex> lock (mutex);
    IndexFolderLock fileLock (ZuntAmpHelper::getUserFolder());
    catchUpLocked();
    return saveLocked();
}

// ---- Reading ----

bool PresetList::hasCategory (const std::string& category) const
{
    std::lock_guard<std::mutex> lock (mutex);
    return categoryMap.count (category) != 0;
}

std::string PresetList::getCategoryOf (const std::string& ampId) const
{
    std::lock_guard<std::mutex> lock (mutex);
    for (const auto& [name, ids] : categoryMap)
        if (holds (ids, ampId))
            return name;
    return kCustomCategory;
}

std::vector<std::string> PresetList::idsOf (const std::string& category) const
{
    std::lock_guard<std::mutex> lock (mutex);
    const auto found = categoryMap.find (category);
    return found != categoryMap.end() ? found->second : std::vector<std::string>();
}

Json::Value PresetList::toJson() const
{
    std::lock_guard<std::mutex> lock (mutex);
    Json::Value all (Json::arrayValue);
    for (const auto& entry : categoryMap)
        for (const auto& id : entry.second)
            all.append (id);
    return all;
}

void PresetList::stampFileTime()
{
    std::lock_guard<std::mutex> lock (mutex);
    stampLocked();
}

void PresetList::stampLocked()
{
    indexFileTime = getIndexFileTime();
}

bool PresetList::isFileUnchanged() const
{
    const FileStamp now = getIndexFileTime();
    std::lock_guard<std::mutex> lock (mutex);
    return now == indexFileTime;
}
