#include "AmpMatchingRoutingSwitch.h"

#include <atomic>

namespace
{
std::atomic<IAmpMatchingRoutingSwitch*> publishedSwitch { nullptr };
} // namespace

void publishAmpMatchingRoutingSwitch (IAmpMatchingRoutingSwitch* routingSwitch)
{
    publishedSwitch.store (routingSwitch, std::memory_order_release);
}

IAmpMatchingRoutingSwitch* getAmpMatchingRoutingSwitch()
{
    return publishedSwitch.load (std::memory_order_acquire);
}
