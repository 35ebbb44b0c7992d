/*
 * Passes the newest captured block through a triple buffer; copy and reserve share readerLock,
 * while capture takes no lock, so a reader cannot stall it.
 */
#include "OutputSnapshot.h"

#include <algorithm>

namespace qm::zunt
{
void OutputSnapshot::reserve (int32_t capacity)
{
    std::lock_guard<std::mutex> hold (readerLock);
    slots.forEachSlot ([capacity] (std::vector<float>& slot) { slot.reserve (static_cast<size_t> (std::max (capacity, 0))); });
}

void OutputSnapshot::capture (const float* samples, int32_t count)
{
    const auto n = static_cast<size_t> (std::max (count, 0));
    slots.writeSlot().assign (samples, samples + n);
    slots.publish();
    // Stored separately after the publish, so size and copy may briefly describe different blocks.
    length.store (static_cast<int32_t> (n), std::memory_order_relaxed);
}

std::vector<float> OutputSnapshot::copy()
{
    std::lock_guard<std::mutex> hold (readerLock);
    slots.fetch();
    return slots.readSlot();
}
} // namespace qm::zunt
