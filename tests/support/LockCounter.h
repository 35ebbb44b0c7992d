#pragma once

// Counts mutex locks taken by the calling thread, to show that audio-thread code never locks.
//
// LockCounter.cpp interposes pthread_mutex_lock (and trylock) in the test program, which every
// std::mutex and std::recursive_mutex goes through. Sanitizer builds intercept those calls
// themselves, so there the counter is not available and tests skip the check.

namespace testsupport
{
/** True when this build counts locks. */
bool lockCountingAvailable();

/** Locks taken by the calling thread since the program started. */
long threadLockCount();

/** Locks the calling thread takes while it exists. */
class LockCounter
{
public:
    LockCounter() : start (threadLockCount()) {}
    long count() const { return threadLockCount() - start; }

private:
    long start;
};
} // namespace testsupport
