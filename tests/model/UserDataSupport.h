#pragma once

// A temporary HOME and a temporary install folder for the tests that touch user data or the page
// set, and small file helpers for building fixtures in them.

#include "ZuntAmpHelper.h"

#include "TemporaryFolder.h"

#include <json/json.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace modeltest
{
inline void writeText (const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories (path.parent_path());
    std::ofstream (path, std::ios::binary) << text;
}

inline std::string readBytes (const std::filesystem::path& path)
{
    std::ifstream stream (path, std::ios::binary);
    return std::string ((std::istreambuf_iterator<char> (stream)), std::istreambuf_iterator<char>());
}

inline void writeJson (const std::filesystem::path& path, const Json::Value& value)
{
    writeText (path, Json::StyledWriter().write (value));
}

/** Every file below a folder, as paths relative to it, sorted. */
inline std::vector<std::string> treeOf (const std::filesystem::path& folder)
{
    std::vector<std::string> entries;
    if (! std::filesystem::exists (folder))
        return entries;
    for (const auto& entry : std::filesystem::recursive_directory_iterator (folder))
        entries.push_back (std::filesystem::relative (entry.path(), folder).string() + (entry.is_directory() ? "/" : ""));
    std::sort (entries.begin(), entries.end());
    return entries;
}

/** For one scope: HOME is a new empty folder (so the documents folder is HOME/Documents) and the
    install folder is another, with an empty "HTML" page set in it. Nothing outside the two is
    touched. */
class ScopedUserData
{
public:
    ScopedUserData() : homeVariable ("HOME", home.path().string())
    {
        std::filesystem::create_directories (pageSet());
        ZuntAmpHelper::useInstallFolder (install.path().string());
    }
    ~ScopedUserData() { ZuntAmpHelper::useInstallFolder (""); }

    ScopedUserData (const ScopedUserData&) = delete;
    ScopedUserData& operator= (const ScopedUserData&) = delete;

    std::filesystem::path homeFolder() const { return home.path(); }
    std::filesystem::path documents() const { return home.path() / "Documents"; }
    std::filesystem::path user() const { return documents() / "Zunt"; }
    std::filesystem::path amps() const { return user() / "GlobalPresets"; }
    std::filesystem::path installFolder() const { return install.path(); }
    std::filesystem::path pageSet() const { return install.path() / "HTML"; }
    std::filesystem::path config() const { return pageSet() / "Config"; }

    /** An amp folder with a meta file ({"id", "displayName", "category", "version"} as given; an
        empty version is left out) and, unless null, the data and template files. */
    std::filesystem::path writeAmp (const std::filesystem::path& ampsFolder, const std::string& id, const std::string& name,
                                    const std::string& version, const Json::Value& data, const Json::Value& panel = Json::Value()) const
    {
        const auto folder = ampsFolder / id;
        Json::Value meta (Json::objectValue);
        meta["id"] = id;
        meta["displayName"] = name;
        meta["category"] = name + " category";
        meta["description"] = "description for " + name;
        if (! version.empty())
            meta["version"] = version;
        writeJson (folder / "meta.json", meta);
        if (! data.isNull())
            writeJson (folder / "data.json", data);
        if (! panel.isNull())
            writeJson (folder / "template.json", panel);
        return folder;
    }

private:
    testsupport::TemporaryFolder home;
    testsupport::ScopedEnvironmentVariable homeVariable;
    testsupport::TemporaryFolder install;
};
} // namespace modeltest
