#pragma once

#include "ConnectionManager.h"

#include <functional>

namespace juce
{
class AudioDeviceManager;
}

namespace qm::device
{
/** The standalone program's side of the connection: its audio device manager, which is only
    touched on the message thread (the connect thread waits there for each change), and the
    process-wide attached flag through the given setter. Both must outlive the host. */
class JuceUnitHost final : public UnitHost
{
public:
    JuceUnitHost (juce::AudioDeviceManager& devices, std::function<void (bool attached)> setAttachedFlag);

    /** Any thread. */
    void setUnitAttached (bool attached) override;
    /** Any thread but the message thread while it cannot dispatch: waits for the message thread. */
    void closeAudioDevice() override;
    void restartLastAudioDevice() override;

private:
    juce::AudioDeviceManager& devices;
    const std::function<void (bool)> setAttachedFlag;
    JuceMessageThread messageThread;
};
} // namespace qm::device
