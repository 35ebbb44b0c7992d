#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace DSPLib
{
/** A fixed-size lock-free queue of parameter writes (index, value): any number of control threads
    push, the audio thread pops them in the order they were pushed. Hosts deliver several
    automation points between two blocks; applying them in call order keeps the parameters whose
    meaning depends on the state before them (a taper chosen before a level is set) exact.

    Bounded multi-producer queue after D. Vyukov: every cell carries a sequence number that says
    whose turn it is, so producers claim cells with one compare-exchange and nobody waits. */
class ControlQueue
{
public:
    static constexpr std::size_t kCapacity = 256;

    struct Write
    {
        int32_t index = 0;
        float value = 0.0f;
    };

    ControlQueue()
    {
        for (std::size_t i = 0; i < kCapacity; ++i)
            cells[i].sequence.store (i, std::memory_order_relaxed);
    }

    ControlQueue (const ControlQueue&) = delete;
    ControlQueue& operator= (const ControlQueue&) = delete;

    /** Any thread, lock-free. False when the queue is full: the caller keeps the write another way. */
    bool push (Write write)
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
                    cell.write = write;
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

    /** Audio thread (the one consumer), lock-free. False when nothing is waiting. */
    bool pop (Write& write)
    {
        Cell& cell = cells[head % kCapacity];
        const std::size_t sequence = cell.sequence.load (std::memory_order_acquire);
        if (sequence != head + 1)
            return false;
        write = cell.write;
        cell.sequence.store (head + kCapacity, std::memory_order_release);
        ++head;
        return true;
    }

    /** The consumer's thread, while no producer runs: drops what is waiting. */
    void clear()
    {
        Write ignored;
        while (pop (ignored))
        {
        }
    }

private:
    struct Cell
    {
        std::atomic<std::size_t> sequence { 0 };
        Write write;
    };

    std::array<Cell, kCapacity> cells;
    alignas (64) std::atomic<std::size_t> tail { 0 };
    alignas (64) std::size_t head = 0;
};
} // namespace DSPLib
