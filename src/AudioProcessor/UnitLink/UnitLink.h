#pragma once

#include "UnitAccess.h"

#include <memory>

namespace juce
{
class AudioDeviceManager;
}

/** The standalone program's hardware-unit connection in one object: the system's MIDI ports, the
    connection manager and the audio device the unit stands in for. The program makes one with its
    audio device manager, installs it, and calls registerUsbDeviceNotification last in its start-up;
    each editor made afterwards finds it through current() and mirrors the unit. The plug-in makes
    none, so its editors have no unit side.

    Threads: make, install and the destructor on the message thread (uninstall first); the rest
    on any. */
class UnitLink final : public UnitAccess
{
public:
    /** The device manager must outlive the link. */
    static std::shared_ptr<UnitLink> make (juce::AudioDeviceManager& devices);
    ~UnitLink() override;

    /** Message thread: the link editors find from now on (null: none). */
    static void install (std::shared_ptr<UnitLink> link);
    /** Any thread: the installed link, or null. */
    static std::shared_ptr<UnitLink> current();

    /** Once per process: watches USB changes, each starting a connection check. */
    void registerUsbDeviceNotification();
    /** Any thread: whether a connect or sync thread runs. Such a thread may wait for the message
        thread, so the message thread destroys the link only once this is false. */
    bool hasRunningThreads() const;
    /** Any thread: USB changes start no more checks; for the wait before the link goes. */
    void stopWatching();

    std::shared_ptr<qm::device::DeviceContext> getDeviceContext() const override;
    qm::device::DeviceEvents& getEvents() override;
    void startConnectThread() override;
    void startSyncThread (std::shared_ptr<qm::device::DeviceContext> context) override;
    std::vector<qm::device::DiscoveredUnit> getDiscoveredUnits() const override;

private:
    struct Parts;
    explicit UnitLink (juce::AudioDeviceManager& devices);
    std::unique_ptr<Parts> parts;
};
