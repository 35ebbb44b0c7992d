#pragma once

#include <atomic>
#include <thread>

namespace qm::audioprocessor
{
/** Keeps a preparing thread and the one audio thread of a chain apart without the audio thread ever
    waiting: the audio thread only tries to enter and skips its block when the gate is closed; the
    preparing thread closes the gate and waits until the block in progress has left.

    The two flags are sequentially consistent, so either the audio thread sees the gate closed or
    the preparing thread sees it inside, never neither. */
class ProcessGate
{
public:
    /** Audio thread, lock-free: true when the chain may run; pair it with leave. */
    bool tryEnter()
    {
        if (closed.load())
            return false;
        inside.store (true);
        if (closed.load())
        {
            inside.store (false);
            return false;
        }
        return true;
    }

    /** Audio thread: after a successful tryEnter. */
    void leave() { inside.store (false); }

    /** Preparing thread: returns once no block runs and none can start until open. */
    void close()
    {
        closed.store (true);
        while (inside.load())
            std::this_thread::yield();
    }

    void open() { closed.store (false); }

private:
    std::atomic<bool> closed { false };
    std::atomic<bool> inside { false };
};

/** Holds a closed gate for its own lifetime. */
class ScopedClosedGate
{
public:
    explicit ScopedClosedGate (ProcessGate& gateToClose) : gate (gateToClose) { gate.close(); }
    ~ScopedClosedGate() { gate.open(); }

    ScopedClosedGate (const ScopedClosedGate&) = delete;
    ScopedClosedGate& operator= (const ScopedClosedGate&) = delete;

private:
    ProcessGate& gate;
};
} // namespace qm::audioprocessor
