#include "HardwareUnitConnection.h"

#include <atomic>

namespace
{
// A single flag that nothing else depends on: relaxed ordering is enough.
std::atomic<bool> unitConnected { false };
} // namespace

bool isHardwareUnitConnected()
{
    return unitConnected.load (std::memory_order_relaxed);
}

void setHardwareUnitConnected (bool connected)
{
    unitConnected.store (connected, std::memory_order_relaxed);
}
