#include "NetworkSettings.h"

#include <json/json.h>

#include <memory>
#include <mutex>
#include <sstream>

namespace
{
std::mutex& settingsLock()
{
    static std::mutex lock;
    return lock;
}

NetworkSettings& stored()
{
    static NetworkSettings settings;
    return settings;
}
} // namespace

NetworkSettings NetworkSettings::current()
{
    const std::lock_guard<std::mutex> guard (settingsLock());
    return stored();
}

void NetworkSettings::replace (const NetworkSettings& settings)
{
    const std::lock_guard<std::mutex> guard (settingsLock());
    stored() = settings;
}

namespace
{
bool isWebAddress (const std::string& text)
{
    return text.rfind ("http://", 0) == 0 || text.rfind ("https://", 0) == 0;
}

struct TextMember
{
    const char* name;
    std::string NetworkSettings::*field;
    bool (*accepts) (const std::string&);
};

bool anyText (const std::string&) { return true; }
} // namespace

NetworkSettings NetworkSettings::withOverrides (NetworkSettings base, const std::string& jsonText, std::string& problems)
{
    problems.clear();
    Json::Value root;
    std::string parseErrors;
    const std::unique_ptr<Json::CharReader> reader (Json::CharReaderBuilder().newCharReader());
    if (! reader->parse (jsonText.data(), jsonText.data() + jsonText.size(), &root, &parseErrors) || ! root.isObject())
    {
        problems = "not a JSON object";
        return base;
    }
    static const TextMember kMembers[] = {
        { "usageServiceUrl", &NetworkSettings::usageServiceUrl, isWebAddress },
        { "usageApplicationId", &NetworkSettings::usageApplicationId, anyText },
        { "usageRestKey", &NetworkSettings::usageRestKey, anyText },
        { "updateBaseUrl", &NetworkSettings::updateBaseUrl, isWebAddress },
        { "loginProviderUrl", &NetworkSettings::loginProviderUrl, isWebAddress },
        { "crashCollectorUrl", &NetworkSettings::crashCollectorUrl, isWebAddress },
    };
    std::ostringstream refused;
    const auto take = [&] (const char* name, std::string& field, bool (*accepts) (const std::string&)) {
        if (! root.isMember (name))
            return;
        const Json::Value& value = root[name];
        if (value.isString() && accepts (value.asString()))
            field = value.asString();
        else
            refused << (refused.tellp() > 0 ? ", " : "") << name;
    };
    for (const TextMember& member : kMembers)
        take (member.name, base.*member.field, member.accepts);
    // One trust store for every request the settings make.
    std::string caFile = base.http.caFile;
    take ("caFile", caFile, anyText);
    base.http.caFile = caFile;
    base.download.caFile = caFile;
    problems = refused.str();
    return base;
}
