#pragma once

#include "DeviceContext.h"
#include "UnitDiscovery.h"

#include <memory>
#include <vector>

/** What the editor needs of the unit connection: the current context, the connection's events and
    a connection check. The standalone program's UnitLink gives it; the plug-in has none.

    Threads: any. */
class UnitAccess
{
public:
    virtual ~UnitAccess() = default;
    /** A copy of the current context's reference; empty while no unit is attached. */
    virtual std::shared_ptr<qm::device::DeviceContext> getDeviceContext() const = 0;
    /** The status and disconnect events of every context. */
    virtual qm::device::DeviceEvents& getEvents() = 0;
    /** Starts a connection check on a thread of its own. */
    virtual void startConnectThread() = 0;
    /** Starts a thread that reopens the context's unit and syncs it. */
    virtual void startSyncThread (std::shared_ptr<qm::device::DeviceContext> context) = 0;
    /** A copy of the units the last scan found, in its order. */
    virtual std::vector<qm::device::DiscoveredUnit> getDiscoveredUnits() const = 0;
};
