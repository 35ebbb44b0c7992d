/*
 * Maps plug-in formats through two constant tables and one process-wide atomic. A JUCE wrapper
 * type becomes a code in codeOf, and entryOf finds the row from which formatName and reportName
 * take their texts. The lookups read constant data only, so they need no lock and no order of
 * calls.
 */
#include "WrapperTypes.h"

#include <atomic>

namespace WrapperTypes
{
namespace
{
    struct Entry
    {
        int32_t code;
        const char* format;
        const char* report;
    };

    constexpr Entry kEntries[] = {
        { kUndefined, "Undefined", "Undefined" }, { kVst, "VST", "VST Plug-in" },      { kAudioUnit, "AudioUnit", "AudioUnit" },
        { kRtas, "RTAS", "RTAS" },                { kAax, "AAX", "AAX Plug-in" },      { kStandalone, "Standalone", "Standalone" },
        { kVst3, "VST3", "VST3 Plug-in" },        { kLv2, "LV2", "LV2 Plug-in" },
    };

    struct JuceEntry
    {
        juce::AudioProcessor::WrapperType type;
        int32_t code;
    };

    // Types may share a code: AudioUnit and AudioUnitv3 both give kAudioUnit (2). No row gives
    // kRtas.
    constexpr JuceEntry kJuceEntries[] = {
        { juce::AudioProcessor::wrapperType_Undefined, kUndefined }, { juce::AudioProcessor::wrapperType_VST, kVst },
        { juce::AudioProcessor::wrapperType_VST3, kVst3 },           { juce::AudioProcessor::wrapperType_AudioUnit, kAudioUnit },
        { juce::AudioProcessor::wrapperType_AudioUnitv3, kAudioUnit }, { juce::AudioProcessor::wrapperType_AAX, kAax },
        { juce::AudioProcessor::wrapperType_Standalone, kStandalone }, { juce::AudioProcessor::wrapperType_LV2, kLv2 },
    };

    const Entry& entryOf (int32_t code)
    {
        for (const auto& entry : kEntries)
            if (entry.code == code)
                return entry;
        // The fallback is the row at index 0, so the undefined entry must stay first: code 99, for
        // example, reads as "Undefined".
        return kEntries[0];
    }

    std::atomic<int32_t> processWrapperType { kUndefined };
} // namespace

int32_t codeOf (juce::AudioProcessor::WrapperType type)
{
    for (const auto& entry : kJuceEntries)
        if (entry.type == type)
            return entry.code;
    return kUndefined;
}

std::string formatName (int32_t code)
{
    return entryOf (code).format;
}

std::string reportName (int32_t code)
{
    return entryOf (code).report;
}

int32_t getProcessWrapperType()
{
    return processWrapperType.load (std::memory_order_relaxed);
}

void setProcessWrapperType (int32_t code)
{
    // Relaxed order is enough because the number stands alone; no other data is published with it.
    processWrapperType.store (code, std::memory_order_relaxed);
}
} // namespace WrapperTypes
