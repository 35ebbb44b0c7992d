#include "AmpMatchingRouting.h"

#include "PublishedPointer.h"

namespace qm::zunt
{
namespace
{
    PublishedPointer<IAmpMatchingRouting> publishedRouting;
} // namespace

void setAmpMatchingRouting (IAmpMatchingRouting* routing)
{
    publishedRouting.publish (routing);
}

IAmpMatchingRouting* getAmpMatchingRouting()
{
    return publishedRouting.get();
}
} // namespace qm::zunt
