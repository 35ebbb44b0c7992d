/*
 * Keeps one program-wide remapping pointer, which nothing here deletes, so its owner publishes
 * null before destroying the object.
 */
#include "ChannelRemapping.h"

#include "PublishedPointer.h"

namespace qm::zunt
{
namespace
{
    PublishedPointer<IChannelRemapping> publishedRemapping;
} // namespace

void setChannelRemapping (IChannelRemapping* remapping)
{
    publishedRemapping.publish (remapping);
}

IChannelRemapping* getChannelRemapping()
{
    return publishedRemapping.get();
}
} // namespace qm::zunt
