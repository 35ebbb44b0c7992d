#pragma once

#include <array>
#include <atomic>
#include <cstddef>

namespace DSPLib
{
/** A fixed-size lock-free queue of trivially copyable items: any number of threads push, one
    consumer pops them in the order they were pushed. Nothing allocates after construction and
    nobody waits, so the audio thread may be on either side.

    Bounded multi-producer queue after D. Vyukov: every cell carries a sequence number that says
    whose turn it is, so producers claim cells with one compare-exchange. */
template <typename Item, std::size_t Capacity>
class BoundedQueue
{
public:
    static constexpr std::size_t kCapacity = Capacity;

    BoundedQueue()
    {
        for (std::size_t i = 0; i < kCapacity; ++i)
            cells[i].sequence.store (i, std::memory_order_relaxed);
    }

    BoundedQueue (const BoundedQueue&) = delete;
    BoundedQueue& operator= (const BoundedQueue&) = delete;

    /** Any thread, lock-free. False when the queue is full: the caller keeps the item another way. */
    bool push (const Item& item)
    {
        std::size_t position = tail.load (std::memory_order_relaxed);
        for (;;)
        {
            Cell& cell = cells[position % kCapacity];
            const std::size_t sequence = cell.sequence.load (std::memory_order_acquire);
            const auto difference = static_cast<std::ptrdiff_t> (sequence) - static_cast<std::ptrdiff_t> (position);
            if (difference == 0)
            {
                if (tail.compare_exchange_weak (position, position + 1, std::memory_order_relaxed))
                {
                    cell.item = item;
                    cell.sequence.store (position + 1, std::memory_order_release);
                    return true;
                }
            }
            else if (difference < 0)
            {
                return false;
            }
            else
            {
                position = tail.load (std::memory_order_relaxed);
            }
        }
    }

    /** The one consumer, lock-free. False when nothing is waiting. */
    bool pop (Item& item)
    {
        Cell& cell = cells[head % kCapacity];
        const std::size_t sequence = cell.sequence.load (std::memory_order_acquire);
        if (sequence != head + 1)
            return false;
        item = cell.item;
        cell.sequence.store (head + kCapacity, std::memory_order_release);
        ++head;
        return true;
    }

    /** The consumer's thread: drops what is waiting. */
    void clear()
    {
        Item ignored;
        while (pop (ignored))
        {
        }
    }

private:
    struct Cell
    {
        std::atomic<std::size_t> sequence { 0 };
        Item item {};
    };

    std::array<Cell, kCapacity> cells;
    alignas (64) std::atomic<std::size_t> tail { 0 };
    alignas (64) std::size_t head = 0;
};
} // namespace DSPLib
