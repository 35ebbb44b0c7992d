/*
 * Keeps one process-wide pointer to the routing switch, which the functions below set and return
 * without owning it.
 */
#include "AmpMatchingRoutingSwitch.h"

#include "PublishedPointer.h"

namespace
{
qm::zunt::PublishedPointer<IAmpMatchingRoutingSwitch> publishedSwitch;
} // namespace

void publishAmpMatchingRoutingSwitch (IAmpMatchingRoutingSwitch* routingSwitch)
{
    publishedSwitch.publish (routingSwitch);
}

IAmpMatchingRoutingSwitch* getAmpMatchingRoutingSwitch()
{
    return publishedSwitch.get();
}
