#include "JuceUnitHost.h"

#include <juce_audio_devices/juce_audio_devices.h>

namespace qm::device
{
JuceUnitHost::JuceUnitHost (juce::AudioDeviceManager& devices, std::function<void (bool)> setAttachedFlag)
    : devices (devices), setAttachedFlag (std::move (setAttachedFlag))
{
}

void JuceUnitHost::setUnitAttached (bool attached)
{
    if (setAttachedFlag)
        setAttachedFlag (attached);
}

void JuceUnitHost::closeAudioDevice()
{
    messageThread.call ([this] { devices.closeAudioDevice(); });
}

void JuceUnitHost::restartLastAudioDevice()
{
    messageThread.call ([this] { devices.restartLastAudioDevice(); });
}
} // namespace qm::device
