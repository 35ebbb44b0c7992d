#include "ChannelRemapping.h"

#include <atomic>

namespace qm::zunt
{
namespace
{
    std::atomic<IChannelRemapping*> publishedRemapping { nullptr };
} // namespace

void setChannelRemapping (IChannelRemapping* remapping)
{
    publishedRemapping.store (remapping, std::memory_order_release);
}

IChannelRemapping* getChannelRemapping()
{
    return publishedRemapping.load (std::memory_order_acquire);
}
} // namespace qm::zunt
