#include "ConnectionManager.h"

#include "QMUsbMidiW4.h"

#include <chrono>
#include <thread>
#include <utility>

namespace qm::device
{
ConnectionManager::ConnectionManager (MidiPortProvider& ports, PortThread& portThread, UnitHost& host,
                                      UnitDelays delays, PresetIconRenderer icons)
    : host (host), delays (delays), icons (std::move (icons)), discovery (ports, portThread, delays)
{
}

ConnectionManager::~ConnectionManager()
{
    stopWatching();
    waitForThreads();
    setCurrentContext (nullptr);
}

void ConnectionManager::stopWatching()
{
    std::unique_ptr<HotPlugWatcher> stopping;
    {
        std::lock_guard<std::mutex> guard (watcherLock);
        stopping = std::move (watcher);
    }
    if (stopping != nullptr)
        stopping->stop(); // no connect thread is started by a USB change after this
}

void ConnectionManager::registerUsbDeviceNotification() { registerUsbDeviceNotification (nullptr); }

void ConnectionManager::registerUsbDeviceNotification (std::unique_ptr<HotPlugWatcher> given)
{
    std::lock_guard<std::mutex> guard (watcherLock);
    if (notificationRegistered)
        return;
    notificationRegistered = true;
    if (given == nullptr)
        watcher = startHotPlugWatcher (discovery.getPorts(), &ConnectionManager::onUsbChange, this);
    else if (given->start (&ConnectionManager::onUsbChange, this))
        watcher = std::move (given);
    // A watcher that cannot start leaves only the check at the editor's start, as before.
}

void ConnectionManager::onUsbChange (void* user) { static_cast<ConnectionManager*> (user)->startConnectThread(); }

template <typename Work>
void ConnectionManager::startTracked (Work&& work)
{
    {
        std::lock_guard<std::mutex> guard (threadsLock);
        ++runningThreads;
    }
    std::thread ([this, work = std::forward<Work> (work)]() mutable {
        work();
        std::lock_guard<std::mutex> guard (threadsLock);
        --runningThreads;
        threadsDone.notify_all(); // under the lock: the manager may be gone once it is released
    }).detach();
}

void ConnectionManager::startConnectThread()
{
    if (events->isFirmwareUpdateRunning())
        return;
    startTracked ([this] { connectThreadMain(); });
}

void ConnectionManager::startSyncThread (std::shared_ptr<DeviceContext> context)
{
    if (context == nullptr)
        return;
    startTracked ([context = std::move (context)] {
        if (const auto unit = context->getDevice())
            unit->open(); // a unit that does not open fails the sync
        context->sync();
    });
}

void ConnectionManager::connectThreadMain()
{
    std::lock_guard<std::mutex> turn (connectMutex);
    checkConnection();
}

void ConnectionManager::checkConnection()
{
    std::this_thread::sleep_for (std::chrono::milliseconds (delays.connectSettleMs));
    discovery.scanDevices();

    if (const auto current = getDeviceContext())
    {
        const auto unit = current->getDevice();
        DiscoveredUnit stillThere;
        if (unit == nullptr || ! discovery.findDiscoveredUnit (unit->getUnitId(), stillThere))
            dropContext (current);
        return; // a unit plugged in meanwhile is taken by a later check
    }

    DiscoveredUnit first;
    if (discovery.getFirstDiscoveredUnit (first))
        attachUnit (first);
}

void ConnectionManager::dropContext (const std::shared_ptr<DeviceContext>& gone)
{
    events->notifyDisconnect (gone);
    unitAttached.store (false);
    host.setUnitAttached (false);
    host.restartLastAudioDevice();
    setCurrentContext (nullptr);
}

void ConnectionManager::attachUnit (const DiscoveredUnit& found)
{
    unitAttached.store (true);
    host.setUnitAttached (true);
    host.closeAudioDevice();

    auto context = DeviceContext::make (events, icons);
    auto unit = std::make_shared<QMUsbMidiW4> (found.unitId, discovery);
    unit->open(); // a unit that does not open is still taken: its sync fails
    context->setDevice (std::move (unit));
    setCurrentContext (context);
    // Current while it syncs, so the page sees it connecting.
    context->sync();
}

std::shared_ptr<DeviceContext> ConnectionManager::getDeviceContext() const
{
    std::lock_guard<std::mutex> guard (contextLock);
    return currentContext;
}

void ConnectionManager::setCurrentContext (std::shared_ptr<DeviceContext> context)
{
    std::shared_ptr<DeviceContext> previous;
    {
        std::lock_guard<std::mutex> guard (contextLock);
        previous = std::exchange (currentContext, std::move (context));
    }
    // Outside the lock: the last reference going closes the unit's ports.
    previous.reset();
}

bool ConnectionManager::hasRunningThreads() const
{
    std::lock_guard<std::mutex> guard (threadsLock);
    return runningThreads > 0;
}

void ConnectionManager::waitForThreads() const
{
    std::unique_lock<std::mutex> guard (threadsLock);
    threadsDone.wait (guard, [this] { return runningThreads == 0; });
}
} // namespace qm::device
