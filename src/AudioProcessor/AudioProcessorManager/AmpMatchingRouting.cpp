#include "AmpMatchingRouting.h"

#include <atomic>

namespace qm::zunt
{
namespace
{
    std::atomic<IAmpMatchingRouting*> publishedRouting { nullptr };
} // namespace

void setAmpMatchingRouting (IAmpMatchingRouting* routing)
{
    publishedRouting.store (routing, std::memory_order_release);
}

IAmpMatchingRouting* getAmpMatchingRouting()
{
    return publishedRouting.load (std::memory_order_acquire);
}
} // namespace qm::zunt
