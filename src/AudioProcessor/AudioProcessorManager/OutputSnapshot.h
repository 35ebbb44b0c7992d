#pragma once

#include "framework/TripleBuffer.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace qm::zunt
{
/** A copy of one recent output block, handed from the audio thread to reading threads.

    The audio thread fills a slot of its own and publishes it; a reader takes the newest published
    slot and copies it. Neither side ever waits for the other or touches the slot the other holds,
    so a reader never sees a half-written block and the audio thread never fails to publish.
    Readers (control threads) are serialised among themselves. */
class OutputSnapshot
{
public:
    OutputSnapshot() = default;
    OutputSnapshot (const OutputSnapshot&) = delete;
    OutputSnapshot& operator= (const OutputSnapshot&) = delete;

    /** Not while the audio thread captures: room for blocks of up to length samples, so capturing
        them never allocates. */
    void reserve (int32_t length);

    /** Audio thread, never waits: the newest snapshot becomes these samples. Allocates only for a
        block longer than any before it and than the reserved length. */
    void capture (const float* samples, int32_t length);

    /** Any thread, lock-free: the length of the newest snapshot (0 before the first capture). */
    int32_t size() const { return length.load (std::memory_order_relaxed); }

    /** Control thread: a copy of the newest snapshot, empty before the first capture. */
    std::vector<float> copy();

private:
    DSPLib::TripleBuffer<std::vector<float>> slots;
    std::atomic<int32_t> length { 0 };
    std::mutex readerLock;
};
} // namespace qm::zunt
