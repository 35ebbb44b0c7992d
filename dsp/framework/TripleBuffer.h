#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace DSPLib
{
/** Hands whole values from one writer thread to one reader thread without a lock and without
    waiting on either side. There are three slots: the writer fills its own and publishes it by
    swapping it with the shared one; the reader swaps the shared one with its own when something
    new was published. Neither side ever touches a slot the other holds, and nothing is allocated
    or freed after construction, so either side may be the audio thread.

    Size the slots (for example resize their vectors) through forEachSlot before the two threads
    start using the buffer. */
template <typename T>
class TripleBuffer
{
public:
    /** Writer: the slot to fill. It holds whatever was last written into it, not necessarily the
        newest published value. */
    T& writeSlot() { return slots[writeIndex]; }

    /** Writer: makes the write slot the newest value and takes over a free slot to write next. */
    void publish()
    {
        const uint8_t previous = shared.exchange (uint8_t (writeIndex | kFresh), std::memory_order_acq_rel);
        writeIndex = uint8_t (previous & kIndexMask);
    }

    /** Reader: takes the newest value if one was published since the last fetch; true if so. */
    bool fetch()
    {
        if ((shared.load (std::memory_order_acquire) & kFresh) == 0)
            return false;
        const uint8_t previous = shared.exchange (readIndex, std::memory_order_acq_rel);
        readIndex = uint8_t (previous & kIndexMask);
        return true;
    }

    /** Reader: the value taken by the last successful fetch (a default slot before the first). */
    const T& readSlot() const { return slots[readIndex]; }

    /** Only while neither thread uses the buffer: visits every slot. */
    template <typename Visitor>
    void forEachSlot (Visitor&& visit)
    {
        for (auto& slot : slots)
            visit (slot);
    }

private:
    static constexpr uint8_t kIndexMask = 3;
    static constexpr uint8_t kFresh = 4;

    std::array<T, 3> slots {};
    std::atomic<uint8_t> shared { 1 };
    uint8_t writeIndex = 0; // writer's own
    uint8_t readIndex = 2; // reader's own
};
} // namespace DSPLib
