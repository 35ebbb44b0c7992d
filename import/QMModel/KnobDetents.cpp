/*
 * Looks up a knob's detent positions: a fixed table turns the block type into a file name,
 * fileOf() takes the parsed file from the cache or reads it, and stopsIn() picks the matching
 * control. Parsed files are constant and handed out as shared pointers, so they can be searched
 * without the cache lock. The process-wide object is swapped whole when the folder changes, and
 * whoever still holds the old one can finish with it.
 */
#include "KnobDetents.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace
{
struct DetentFile
{
    const char* typeId;
    const char* fileName;
};

// The glassy power amp has no file of its own: it shares the glassy preamp's.
constexpr DetentFile kDetentFiles[] {
    { "zunt.preamp", "preamp.json" },
    { "zunt.crunchpreamp", "crunchpreamp.json" },
    { "zunt.glassypreamp", "glassypreamp.json" },
    { "zunt.metalpreamp", "metalpreamp.json" },
    { "zunt.poweramp", "poweramp.json" },
    { "zunt.crunchpoweramp", "crunchpoweramp.json" },
    { "zunt.glassypoweramp", "glassypreamp.json" },
    { "zunt.metalpoweramp", "metalpoweramp.json" },
};

std::shared_ptr<const Json::Value> parseFile (const std::filesystem::path& path)
{
    std::ifstream stream (path, std::ios::binary);
    if (! stream)
        return nullptr;
    std::string text ((std::istreambuf_iterator<char> (stream)), std::istreambuf_iterator<char>());
    // rfind() from position 0 can match only at the very start, which makes this a prefix test.
    if (text.rfind ("\xEF\xBB\xBF", 0) == 0)
        text.erase (0, 3); // a UTF-8 byte-order mark

    Json::CharReaderBuilder builder;
    builder["allowComments"] = true;
    std::unique_ptr<Json::CharReader> reader (builder.newCharReader());
    auto json = std::make_shared<Json::Value>();
    std::string errors;
    if (! reader->parse (text.data(), text.data() + text.size(), json.get(), &errors))
        return nullptr;
    return json;
}

/** A "pid" as text: a number gives its decimal digits. */
std::string textOf (const Json::Value& pid)
{
    // JsonCpp's isInt() also accepts a real number without a fraction, so 3, 3.0 and "3" all read
    // as "3". A value such as 3.5 or a missing "pid" gives an empty text, which matches no index.
    if (pid.isString())
        return pid.asString();
    if (pid.isInt())
        return std::to_string (pid.asInt());
    if (pid.isUInt())
        return std::to_string (pid.asUInt());
    return {};
}

std::vector<float> stopsIn (const Json::Value& file, int parameterIndex)
{
    // Each level is checked before it is indexed, because JsonCpp rejects a lookup by name on an
    // array, a text or a number.
    if (! file.isObject() || ! file["data"].isObject())
        return {};
    const Json::Value& controls = file["data"]["controls"];
    if (! controls.isArray())
        return {};

    const std::string pid = std::to_string (parameterIndex);
    for (const auto& control : controls)
    {
        // A control without "stopAt" is passed over even when its "pid" matches, so a later one
        // with the same "pid" can still answer.
        if (! control.isObject() || ! control.isMember ("stopAt") || textOf (control["pid"]) != pid)
            continue;
        std::vector<float> stops;
        // Entries that are not numbers are dropped: [0, "x", 0.5] gives 0 and 0.5. If nothing
        // remains, the empty list is the answer and later controls are not searched.
        for (const auto& stop : control["stopAt"])
            if (stop.isNumeric())
                stops.push_back (static_cast<float> (stop.asDouble()));
        return stops;
    }
    return {};
}

// Guards only the pointer below; each object's cache has its own lock.
std::mutex sharedMutex;
std::shared_ptr<KnobDetents> sharedDetents;
} // namespace

KnobDetents::KnobDetents (std::string configFolder) : folder (std::move (configFolder)) {}

std::string KnobDetents::fileNameOf (const std::string& typeId)
{
    for (const auto& entry : kDetentFiles)
        if (typeId == entry.typeId)
            return entry.fileName;
    return {};
}

std::shared_ptr<const Json::Value> KnobDetents::fileOf (const std::string& typeId)
{
    {
        std::lock_guard<std::mutex> lock (cacheMutex);
        // The cache is keyed by type, not by file name, so the two glassy types each hold their
        // own parse of the file they share.
        const auto it = cache.find (typeId);
        if (it != cache.end())
            return it->second;
    }

    const std::string name = fileNameOf (typeId);
    if (name.empty() || folder.empty())
        return nullptr;
    auto parsed = parseFile (std::filesystem::path (folder) / name);
    if (parsed == nullptr)
        return nullptr;

    // Two threads may have read the file at once; the first to store it wins, so every caller
    // sees one and the same parsed file from then on.
    std::lock_guard<std::mutex> lock (cacheMutex);
    return cache.emplace (typeId, std::move (parsed)).first->second;
}

std::vector<float> KnobDetents::stopsOf (const std::string& typeId, int parameterIndex)
{
    const auto file = fileOf (typeId);
    return file != nullptr ? stopsIn (*file, parameterIndex) : std::vector<float>();
}

std::shared_ptr<KnobDetents> KnobDetents::shared()
{
    std::lock_guard<std::mutex> lock (sharedMutex);
    // Made on demand with an empty folder, for which fileOf() returns null without touching the
    // disk.
    if (sharedDetents == nullptr)
        sharedDetents = std::make_shared<KnobDetents> (std::string());
    return sharedDetents;
}

void KnobDetents::useConfigFolder (const std::string& configFolder)
{
    // Declared before the lock and therefore destroyed after it: if the swapped-out object has no
    // other owner, it is freed with the mutex already released.
    auto fresh = std::make_shared<KnobDetents> (configFolder);
    std::lock_guard<std::mutex> lock (sharedMutex);
    std::swap (sharedDetents, fresh);
}
