#include "UsageRecords.h"

#include "BuildInfo.h"
#include "WrapperTypes.h"

#include <juce_core/juce_core.h>

OrderedJsonObject& OrderedJsonObject::add (const std::string& name, const std::string& value)
{
    members.emplace_back (name, value);
    return *this;
}

std::string OrderedJsonObject::toText() const
{
    std::string text = "{";
    for (const auto& [name, value] : members)
    {
        if (text.size() > 1)
            text += ',';
        text += Json::valueToQuotedString (name.c_str()) + ':' + Json::valueToQuotedString (value.c_str());
    }
    return text + '}';
}

UsageFacts UsageFacts::ofThisProcess()
{
    UsageFacts facts;
    facts.platform = "Linux";
    facts.moduleVersion = BuildInfo::getModuleVersion();
    facts.osVersion = juce::SystemStats::getOperatingSystemName().toStdString();
    facts.computerName = juce::SystemStats::getComputerName().toStdString();
    const juce::File executable ("/proc/self/exe");
    const juce::String name = executable.getLinkedTarget().getFileName();
    facts.daw = name.isEmpty() ? "<unknown>" : name.toStdString();
    facts.cpuArchitecture = sizeof (void*) == 8 ? "64 bits" : "32 bits";
    return facts;
}

namespace UsageRecords
{
std::string startup (const UsageFacts& facts, int32_t juceWrapperType, bool withComputerName)
{
    const int32_t code = WrapperTypes::codeOf (juce::AudioProcessor::WrapperType (juceWrapperType));
    OrderedJsonObject record;
    record.add ("Platform", facts.platform).add ("Zunt_Ver", facts.moduleVersion).add ("OS_Ver", facts.osVersion);
    if (withComputerName && ! facts.computerName.empty())
        record.add ("PC_Name", facts.computerName);
    record.add ("DAW", facts.daw).add ("CPU_Arch", facts.cpuArchitecture).add ("Type", WrapperTypes::reportName (code));
    return record.toText();
}

std::string import (const UsageFacts& facts, bool withComputerName)
{
    OrderedJsonObject record;
    record.add ("Zunt_Ver", facts.moduleVersion);
    if (withComputerName && ! facts.computerName.empty())
        record.add ("PC_Name", facts.computerName);
    return record.toText();
}

Json::Value ampMatching (int stage)
{
    const char* mode = nullptr;
    if (stage == 50 || stage == 51)
        mode = "Setup_Stage";
    else if (stage == 100 || stage == 101 || stage == 102 || stage == 200 || stage == 201 || stage == 202)
        mode = "Sample_Stage";
    else if (stage == 301)
        mode = "Match_Stage";
    if (mode == nullptr)
        return Json::Value();
    Json::Value record (Json::objectValue);
    record["ModeStage"] = mode;
    record["Platform"] = "Linux";
    return record;
}
} // namespace UsageRecords
