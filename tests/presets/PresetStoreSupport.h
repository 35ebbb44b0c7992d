#pragma once

// Fixture user folders for the preset-store tests: a temporary HOME and page set, amp folders
// made in the test, the page set's category list, the index file read back, an application model
// with a store bound to it, and a hash of a folder tree.

#include "AmpFolderSupport.h"
#include "UserDataSupport.h"

#include "AppModel.h"
#include "PresetList.h"
#include "PresetManager.h"
#include "ProjectModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace presettest
{
namespace fs = std::filesystem;
using modeltest::parse;
using modeltest::readBytes;
using modeltest::styled;
using modeltest::writeJson;
using modeltest::writeText;

/** Categories in file order, each with its amp ids in order. */
using CategoryList = std::vector<std::pair<std::string, std::vector<std::string>>>;

enum class Marker
{
    factory,
    user,
    download
};

inline Json::Value categoryFile (const CategoryList& categories)
{
    Json::Value root (Json::arrayValue);
    for (const auto& [name, ids] : categories)
    {
        Json::Value category (Json::objectValue);
        category["category"] = name;
        category["amps"] = Json::Value (Json::arrayValue);
        for (const auto& id : ids)
        {
            Json::Value amp (Json::objectValue);
            amp["id"] = id;
            amp["name"] = "name of " + id;
            category["amps"].append (amp);
        }
        root.append (category);
    }
    return root;
}

/** The categories of an index file as written, in file order; "display_order" values go in a
    second list when asked for. */
inline CategoryList readIndexFile (const fs::path& path, std::vector<std::vector<int>>* orders = nullptr)
{
    CategoryList categories;
    const Json::Value root = parse (readBytes (path));
    for (const auto& category : root)
    {
        std::vector<std::string> ids;
        std::vector<int> order;
        for (const auto& amp : category["amps"])
        {
            ids.push_back (amp["id"].asString());
            order.push_back (amp["display_order"].asInt());
        }
        categories.emplace_back (category["category"].asString(), ids);
        if (orders != nullptr)
            orders->push_back (order);
    }
    return categories;
}

inline std::vector<std::string> idsOf (const Json::Value& array)
{
    std::vector<std::string> ids;
    for (const auto& id : array)
        ids.push_back (id.asString());
    return ids;
}

/** Every entry below a folder with the bytes of each file, as one text: equal texts mean equal
    trees. */
inline std::string treeHash (const fs::path& folder)
{
    std::string all;
    for (const auto& entry : modeltest::treeOf (folder))
    {
        all += entry + "\n";
        if (! entry.empty() && entry.back() != '/')
            all += readBytes (folder / entry) + "\n";
    }
    return std::to_string (std::hash<std::string>() (all)) + ":" + std::to_string (all.size());
}

/** A user folder with a page set of its own. */
struct StoreFolders
{
    modeltest::ScopedUserData data;

    fs::path amps() const { return data.amps(); }
    fs::path user() const { return data.user(); }
    fs::path indexFile() const { return data.user() / "cate.idx"; }
    fs::path modulePresets() const { return data.user() / "ModulePresets"; }

    void writeCategories (const CategoryList& categories) const { writeJson (data.config() / "category.json", categoryFile (categories)); }

    /** An amp folder of real designer blocks (preamp, tonestack, power amp, cabinet) with meta,
        data, panel and icon; the folder name is the id unless given. */
    fs::path writeAmp (const std::string& id, const std::string& category, Marker marker = Marker::factory,
                       const std::string& folderName = "") const
    {
        const fs::path folder = amps() / (folderName.empty() ? id : folderName);
        Json::Value meta (Json::objectValue);
        meta["id"] = id;
        meta["displayName"] = "Amp " + id;
        meta["category"] = category;
        meta["description"] = "fixture";
        meta["version"] = "1.4";
        writeJson (folder / "meta.json", meta);
        writeJson (folder / "data.json", modeltest::ampData());
        writeJson (folder / "template.json", modeltest::panelData());
        writeText (folder / "icon.png", "icon of " + id);
        if (marker == Marker::user)
            writeText (folder / ZuntAmpHelper::kUserMarker, "\n");
        if (marker == Marker::download)
            writeText (folder / ZuntAmpHelper::kDownloadMarker, "\n");
        return folder;
    }

    Json::Value jsonAt (const fs::path& path) const { return parse (readBytes (path)); }
    CategoryList index() const { return readIndexFile (indexFile()); }
};

/** An application model with a store bound to it, as the processor sets them up. */
struct BoundStore
{
    AppModel app;
    PresetManager store;

    BoundStore()
    {
        app.reset();
        store.setAppModel (&app);
        store.setProcessorId ("0A1B2C3D-0000-4000-8000-00000000CAFE");
    }

    AmpModel& amp() { return *app.project()->amp(); }
};
} // namespace presettest
