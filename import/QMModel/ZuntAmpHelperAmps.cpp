/*
 * Reads amp metadata from disk, makes ids and time stamps, and looks up the first and the default
 * amp. The metadata readers go through metaMember, which parses meta.json afresh each time, so a
 * changed file shows at the next call. A refused amp id travels on as the empty path and ends as
 * an empty text.
 */
#include "ZuntAmpHelper.h"

#include "ZuntAmpFiles.h"

#include "Log.h"

#include <ctime>

namespace
{
std::string metaMember (const std::string& folder, const char* name)
{
    // The object test must come before the lookup: JsonCpp raises Json::LogicError when an array,
    // number or text is indexed by name.
    const Json::Value meta = ZuntAmpHelper::readMeta (folder);
    return meta.isObject() ? meta[name].asString() : std::string();
}
} // namespace

namespace ZuntAmpHelper
{
Json::Value readMeta (const std::string& folder)
{
    const std::string path = pathIn (folder, "meta.json");
    if (! exists (path))
        return {};
    Json::Value meta;
    parseJson (readFile (path), meta);
    return meta;
}

std::string readAmpId (const std::string& folder)
{
    return metaMember (folder, "id");
}

std::string readDisplayName (const std::string& folder)
{
    return metaMember (folder, "displayName");
}

std::string readVersion (const std::string& folder)
{
    return metaMember (folder, "version");
}

std::string readCategory (const std::string& folder)
{
    return metaMember (folder, "category");
}

std::string getAmpDisplayName (const std::string& ampId)
{
    return readDisplayName (getAmpFolder (ampId));
}

std::string getAmpCategory (const std::string& ampId)
{
    return readCategory (getAmpFolder (ampId));
}

std::string createUuid()
{
    // toString gives 32 hex digits without separators; the cuts at 0, 8, 12, 16 and 20 plus four
    // '-' make the 36 characters isUuid expects.
    const std::string digits = juce::Uuid().toString().toUpperCase().toStdString();
    return digits.substr (0, 8) + "-" + digits.substr (8, 4) + "-" + digits.substr (12, 4) + "-" + digits.substr (16, 4) + "-"
           + digits.substr (20, 12);
}

std::string currentIsoTime()
{
    const std::time_t now = std::time (nullptr);
    // gmtime_r fills this local struct, so threads do not share a result as they would with
    // gmtime.
    std::tm utc {};
    ::gmtime_r (&now, &utc);
    // With a four-digit year the text takes 20 characters (10 date, 'T', 8 time, 'Z'); the 21st
    // holds the terminating null.
    char text[21] {};
    std::strftime (text, sizeof (text), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string getFirstAmpId()
{
    const auto amps = files::fileAt (getAmpsFolder());
    if (! amps || ! amps->isDirectory())
        return {};
    const auto folders = files::subFoldersOf (*amps);
    return folders.isEmpty() ? std::string() : readAmpId (files::pathOf (folders.getFirst()));
}

std::string getDefaultAmpId()
{
    Json::Value categories;
    if (! parseJson (readFile (pathIn (getConfigFolder(), "category.json")), categories) || ! categories.isArray())
    {
        log (__FILE__, __LINE__, "Not able to init preset list!!");
        return {};
    }
    for (const auto& category : categories)
    {
        // A category of the wrong shape becomes the static null, fails the array test and is
        // skipped, so one bad entry does not end the search.
        const Json::Value& amps = category.isObject() ? category["amps"] : Json::Value::nullSingleton();
        if (! amps.isArray())
            continue;
        for (const auto& amp : amps)
        {
            const Json::Value& id = amp.isObject() ? amp["id"] : Json::Value::nullSingleton();
            // An id that is no path component gives the empty folder path, which isFolder answers
            // with false.
            if (id.isString() && isFolder (getAmpFolder (id.asString())))
                return id.asString();
        }
    }
    return {};
}
} // namespace ZuntAmpHelper
