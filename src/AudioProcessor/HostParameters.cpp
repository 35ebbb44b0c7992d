#include "HostParameters.h"

#include <cmath>

namespace HostParameterNames
{
namespace
{
    struct Entry
    {
        const char* name;
        const char* id;
    };
    constexpr Entry kEntries[kCount] = {
        { "Gain", "gain" }, { "Bass", "bass" }, { "Middle", "middle" }, { "Treble", "treble" }, { "Presence", "presence" }, { "Master", "master" },
    };
} // namespace

std::string nameOf (int index)
{
    return index >= 0 && index < kCount ? kEntries[index].name : "Invalid";
}

std::string idOf (int index)
{
    return index >= 0 && index < kCount ? kEntries[index].id : "invalid";
}
} // namespace HostParameterNames

HostParameter::HostParameter (int parameterIndex, IPanelControls& panelControls, const std::atomic<std::thread::id>& audioThreadId)
    : index (parameterIndex), controls (panelControls), audioThread (audioThreadId)
{
}

float HostParameter::getValue() const
{
    if (! onAudioThread() && ! pending.load())
        lastValue.store (controls.getPanelValue (index));
    return lastValue.load();
}

void HostParameter::setValue (float newValue)
{
    lastValue.store (newValue);
    if (onAudioThread())
    {
        pending.store (true);
        unheard.store (true);
        return;
    }
    pending.store (false);
    controls.setPanelValue (index, newValue);
    controls.panelChangedByHost (index, newValue);
}

juce::String HostParameter::getName (int maximumStringLength) const
{
    return juce::String (HostParameterNames::nameOf (index)).substring (0, maximumStringLength);
}

juce::String HostParameter::getText (float normalisedValue, int maximumStringLength) const
{
    juce::String text;
    if (! onAudioThread() && std::fabs (normalisedValue - controls.getPanelValue (index)) < 1.0e-6f)
        text = juce::String::fromUTF8 (controls.getPanelText (index).c_str());
    if (text.isEmpty())
        text = juce::String (normalisedValue, 3);
    return maximumStringLength > 0 ? text.substring (0, maximumStringLength) : text;
}

bool HostParameter::takeAudioThreadWrite (float& value)
{
    if (! pending.exchange (false))
        return false;
    value = lastValue.load();
    return true;
}

bool HostParameter::takeAudioThreadWriteForListeners (float& value)
{
    if (! unheard.exchange (false))
        return false;
    value = lastValue.load();
    return true;
}

void HostParameter::refresh()
{
    if (! pending.load())
        lastValue.store (controls.getPanelValue (index));
}
