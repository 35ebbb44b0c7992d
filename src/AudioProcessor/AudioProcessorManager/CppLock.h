#pragma once

#include <mutex>

namespace qm::audioprocessor
{
/** A critical section: re-entrant for the thread that holds it. Every processor group owns one;
    the audio thread holds it while the group runs its children, structural edits take it too. */
class CppLock
{
public:
    CppLock() = default;
    virtual ~CppLock() = default;

    CppLock (const CppLock&) = delete;
    CppLock& operator= (const CppLock&) = delete;

    void enter() { mutex.lock(); }
    void leave() { mutex.unlock(); }

private:
    std::recursive_mutex mutex;
};

/** Holds a CppLock for its own lifetime. */
class ScopeLock
{
public:
    explicit ScopeLock (CppLock* lockToHold) : lock (lockToHold) { lock->enter(); }
    virtual ~ScopeLock() { lock->leave(); }

    ScopeLock (const ScopeLock&) = delete;
    ScopeLock& operator= (const ScopeLock&) = delete;

private:
    CppLock* lock;
};
} // namespace qm::audioprocessor
