#pragma once

#include <json/json.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/** A JSON object whose members keep the order they were added in (JsonCpp's own objects sort
    them, and the service's records have a fixed order). Each value is written by JsonCpp's
    string quoting, so any text is escaped. */
class OrderedJsonObject
{
public:
    OrderedJsonObject& add (const std::string& name, const std::string& value);
    /** The compact text: no spaces between the parts. */
    std::string toText() const;

private:
    std::vector<std::pair<std::string, std::string>> members;
};

/** What the usage records say about this machine and build; gathered once per record so tests can
    give their own. */
struct UsageFacts
{
    std::string platform;
    std::string moduleVersion;
    std::string osVersion;
    /** Empty when it cannot be read (then it is left out). */
    std::string computerName;
    std::string daw;
    std::string cpuArchitecture;

    /** The running system's. Any thread. */
    static UsageFacts ofThisProcess();
};

/** The records' builders and paths. Any thread: no shared state. */
namespace UsageRecords
{
inline constexpr const char* kStartupPath = "/1/classes/Zunt";
inline constexpr const char* kImportPath = "/1/classes/Import_Preset";
inline constexpr const char* kAmpMatchingPath = "/1/classes/AmpMatching";

/** The start-up record for a JUCE wrapper type; the computer name only when withComputerName. */
std::string startup (const UsageFacts& facts, int32_t juceWrapperType, bool withComputerName);
/** The import record. */
std::string import (const UsageFacts& facts, bool withComputerName);
/** The amp-matching record for a remapping stage; null for a stage that is not reported. */
Json::Value ampMatching (int stage);
} // namespace UsageRecords
