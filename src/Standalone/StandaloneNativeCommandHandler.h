#pragma once

#include "NativeCommandHandler.h"

#include <functional>

namespace juce
{
class AudioDeviceManager;
}
class QMChannelRemappingAudioSource;

/** The "Standalone" page commands of the audio-settings page, a family of the editor's file and
    device table (keyed by whole names, "Standalone.getDeviceInfo" ...): describe the device types,
    devices, channels, rates, buffer sizes and MIDI inputs, change each of them, map the two guitar
    channels through the remapping source, play the test tone. They save nothing: the window
    stores the device setup and the maps when it closes.

    Threads: every command, the description included, is registered to run on the message thread,
    where the editor's dispatcher hands it (its hand-off releases a waiting pipe thread when the
    editor closes). Called directly from another thread, a command still makes its device-manager
    calls through the runner on the message thread; only the reply's "error" is written after. */
class StandaloneNativeCommandHandler : public NativeCommandHandler
{
public:
    /** Runs work on the message thread and waits; false when it could not (then nothing ran). */
    using Runner = std::function<bool (const std::function<void()>&)>;

    /** The device manager and the remapping source are those the program publishes
        (StandaloneContext) unless given; a null device manager leaves "getDeviceInfo" and
        "PlayTestSound" null and the rest answering only the error text. */
    explicit StandaloneNativeCommandHandler (Runner runner = {});
    StandaloneNativeCommandHandler (Runner runner, juce::AudioDeviceManager* deviceManager,
                                    QMChannelRemappingAudioSource* remapping);

    /** Message thread: the reply of "getDeviceInfo" (rescans every device type). */
    static Json::Value describeDevices (juce::AudioDeviceManager& deviceManager, QMChannelRemappingAudioSource* remapping);

    /** Runs work here when this is the message thread, else through JUCE's blocking call. */
    static bool runOnMessageThread (const std::function<void()>& work);

private:
    juce::AudioDeviceManager* devices() const;
    QMChannelRemappingAudioSource* remapping() const;
    /** Runs a device change on the message thread, then answers {"error": last device error}. */
    void change (NativeContext& context, const std::function<void (juce::AudioDeviceManager&)>& work);
    void setChannel (NativeContext& context, bool input);

    Runner runner;
    juce::AudioDeviceManager* const givenDevices = nullptr;
    QMChannelRemappingAudioSource* const givenRemapping = nullptr;
    const bool usesPublished = true;
};
