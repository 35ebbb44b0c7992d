#pragma once

#include "DeviceContext.h"
#include "HotPlugWatcher.h"
#include "UnitDiscovery.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace qm::device
{
/** What the standalone program lends the connection: its audio device, which the unit stands in
    for while it is attached, and the process-wide flag that says a unit is attached. Called on the
    connect threads. */
class UnitHost
{
public:
    virtual ~UnitHost() = default;
    virtual void setUnitAttached (bool attached) = 0;
    virtual void closeAudioDevice() = 0;
    virtual void restartLastAudioDevice() = 0;
};

/** Keeps at most one attached unit as the current device context. After every USB change (and
    once when the editor starts) a connect thread waits for the system to settle, scans for units
    and compares: the current unit gone is dropped (the disconnect event, the audio device back);
    with none current, the first unit found is taken (the audio device closed), opened and synced.
    Connect threads take turns for their whole check; a sync thread started by the page reopens
    and re-syncs a context without taking that turn.

    Threads: every operation runs on any thread. Connect and sync threads run detached from their
    callers; the destructor stops the watcher and waits for them. The current context is replaced
    only by connect threads, under a lock, and read by copying the shared reference under it. */
class ConnectionManager
{
public:
    /** The provider, port thread and host must outlive the manager. */
    ConnectionManager (MidiPortProvider& ports, PortThread& portThread, UnitHost& host, UnitDelays delays = {},
                       PresetIconRenderer icons = {});
    /** Stops the watcher and waits for the threads. A running check may be waiting for the port
        thread, so on the port thread itself destroy it only once hasRunningThreads is false. */
    ~ConnectionManager();
    ConnectionManager (const ConnectionManager&) = delete;
    ConnectionManager& operator= (const ConnectionManager&) = delete;

    /** Once (later calls do nothing): watches USB changes with the uevent listener or, where it
        cannot listen, by polling the port list; each change starts a connect thread. */
    void registerUsbDeviceNotification();
    /** The same with a given watcher (null: the standard one). */
    void registerUsbDeviceNotification (std::unique_ptr<HotPlugWatcher> watcher);

    /** Stops the watcher (a registration later does not start it again), so that a USB change
        starts no more connect threads: an owner then waits for the running ones to end. */
    void stopWatching();

    /** Starts a connect thread, unless a firmware update is running. */
    void startConnectThread();
    /** Starts a thread that reopens the context's unit and syncs it. */
    void startSyncThread (std::shared_ptr<DeviceContext> context);

    /** A copy of the current context's reference; empty while no unit is attached. */
    std::shared_ptr<DeviceContext> getDeviceContext() const;
    /** Lock-free: true from taking a unit into use until it is found gone. */
    bool isHardwareUnitAttached() const { return unitAttached.load(); }

    /** The status and disconnect events and the firmware-update flag of every context made here. */
    const std::shared_ptr<DeviceEvents>& getEvents() const { return events; }
    UnitDiscovery& getDiscovery() { return discovery; }

    /** True while a connect or sync thread started here runs. */
    bool hasRunningThreads() const;
    /** Blocks until no connect or sync thread started here runs. */
    void waitForThreads() const;

private:
    static void onUsbChange (void* user);
    /** Runs work on a detached thread that the destructor waits for. */
    template <typename Work>
    void startTracked (Work&& work);
    void connectThreadMain();
    void checkConnection();
    void dropContext (const std::shared_ptr<DeviceContext>& gone);
    void attachUnit (const DiscoveredUnit& unit);
    void setCurrentContext (std::shared_ptr<DeviceContext> context);

    UnitHost& host;
    const UnitDelays delays;
    const PresetIconRenderer icons;
    UnitDiscovery discovery;
    const std::shared_ptr<DeviceEvents> events = std::make_shared<DeviceEvents>();

    std::mutex connectMutex;
    mutable std::mutex contextLock;
    std::shared_ptr<DeviceContext> currentContext;
    std::atomic<bool> unitAttached { false };

    mutable std::mutex threadsLock;
    mutable std::condition_variable threadsDone;
    int runningThreads = 0;

    std::mutex watcherLock;
    bool notificationRegistered = false;
    std::unique_ptr<HotPlugWatcher> watcher;
};
} // namespace qm::device
