#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>

namespace qm::audioprocessor
{
/** An immutable value that control threads replace whole and one reader thread (the audio thread)
    reads without ever waiting for them.

    The reader counts its passes: the count is odd while it is inside one. A writer publishes the
    new copy, then, when it finds the reader inside a pass (which may have taken the old copy),
    waits until that pass is over; every later pass takes the new copy. Then the writer frees the
    old copy itself, so nothing the reader may still use is freed and the reader never frees
    anything. The reader's side is two stores and a load, wait-free however often writers publish;
    a writer waits at most one pass.

    Threads: publish on control threads, one at a time (the owner serialises them). acquire, held
    and release on one reader thread at a time, never nested on the same snapshot. */
template <typename T>
class PublishedSnapshot
{
public:
    /** Publishes a default value, so that the reader always finds one. */
    PublishedSnapshot() : current (new T()) {}
    /** Not while the reader is in it. */
    ~PublishedSnapshot() { delete current.load (std::memory_order_relaxed); }

    PublishedSnapshot (const PublishedSnapshot&) = delete;
    PublishedSnapshot& operator= (const PublishedSnapshot&) = delete;

    /** Control thread, allocates and may wait (yield, then sleep) up to one pass of the reader:
        every pass that starts after this call sees value; returns once no pass can still use the
        copy it replaces, which it frees. */
    void publish (T value)
    {
        const T* replaced = current.exchange (new T (std::move (value)), std::memory_order_seq_cst);
        waitForPassInProgress();
        delete replaced;
    }

    /** Reader thread, wait-free, never allocates: starts a pass and returns the newest copy, which
        stays alive until release. */
    const T& acquire()
    {
        readerPasses.store (++ownPassCount, std::memory_order_seq_cst);
        held = current.load (std::memory_order_seq_cst);
        return *held;
    }

    /** Reader thread: ends the pass; its reads of the copy come before any free of it. */
    void release()
    {
        held = nullptr;
        readerPasses.store (++ownPassCount, std::memory_order_release);
    }

    /** Reader thread, between acquire and release: the copy acquire returned. */
    const T& inUse() const { return *held; }

    /** Reader thread: a pass for the holder's lifetime. */
    class Hold
    {
    public:
        explicit Hold (PublishedSnapshot& snapshotToHold) : snapshot (snapshotToHold) { snapshot.acquire(); }
        ~Hold() { snapshot.release(); }

        Hold (const Hold&) = delete;
        Hold& operator= (const Hold&) = delete;

    private:
        PublishedSnapshot& snapshot;
    };

private:
    void waitForPassInProgress() const
    {
        const uint64_t pass = readerPasses.load (std::memory_order_seq_cst);
        if (pass % 2 == 0)
            return;
        for (int attempt = 0; readerPasses.load (std::memory_order_acquire) == pass; ++attempt)
        {
            if (attempt < 64)
                std::this_thread::yield();
            else
                std::this_thread::sleep_for (std::chrono::microseconds (50));
        }
    }

    std::atomic<const T*> current;
    std::atomic<uint64_t> readerPasses { 0 };
    // Reader thread only.
    uint64_t ownPassCount = 0;
    const T* held = nullptr;
};
} // namespace qm::audioprocessor
