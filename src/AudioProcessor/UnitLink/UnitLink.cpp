#include "UnitLink.h"

#include "ConnectionManager.h"
#include "HardwareUnitConnection.h"
#include "JuceMidiPorts.h"
#include "JuceUnitHost.h"
#include "PortThread.h"

#include <mutex>

struct UnitLink::Parts
{
    explicit Parts (juce::AudioDeviceManager& devices)
        : host (devices, [] (bool attached) { setHardwareUnitConnected (attached); }),
          connection (ports, portThread, host)
    {
    }

    qm::device::JuceMidiPortProvider ports;
    qm::device::JuceMessageThread portThread;
    qm::device::JuceUnitHost host;
    // Last: its destructor waits for the threads that use the members above.
    qm::device::ConnectionManager connection;
};

namespace
{
std::mutex installedLock;
std::shared_ptr<UnitLink> installed;
} // namespace

std::shared_ptr<UnitLink> UnitLink::make (juce::AudioDeviceManager& devices)
{
    return std::shared_ptr<UnitLink> (new UnitLink (devices));
}

UnitLink::UnitLink (juce::AudioDeviceManager& devices) : parts (std::make_unique<Parts> (devices)) {}

UnitLink::~UnitLink() = default;

void UnitLink::install (std::shared_ptr<UnitLink> link)
{
    const std::lock_guard<std::mutex> guard (installedLock);
    installed = std::move (link);
}

std::shared_ptr<UnitLink> UnitLink::current()
{
    const std::lock_guard<std::mutex> guard (installedLock);
    return installed;
}

void UnitLink::registerUsbDeviceNotification() { parts->connection.registerUsbDeviceNotification(); }

bool UnitLink::hasRunningThreads() const { return parts->connection.hasRunningThreads(); }

void UnitLink::stopWatching() { parts->connection.stopWatching(); }

std::shared_ptr<qm::device::DeviceContext> UnitLink::getDeviceContext() const
{
    return parts->connection.getDeviceContext();
}

qm::device::DeviceEvents& UnitLink::getEvents() { return *parts->connection.getEvents(); }

void UnitLink::startConnectThread() { parts->connection.startConnectThread(); }

void UnitLink::startSyncThread (std::shared_ptr<qm::device::DeviceContext> context)
{
    parts->connection.startSyncThread (std::move (context));
}

std::vector<qm::device::DiscoveredUnit> UnitLink::getDiscoveredUnits() const
{
    return parts->connection.getDiscovery().getDiscoveredUnits();
}
