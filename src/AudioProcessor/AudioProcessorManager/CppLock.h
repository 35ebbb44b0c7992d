#pragma once

#include <mutex>

namespace qm::audioprocessor
{
/** A critical section: re-entrant for the thread that holds it. Every processor group owns one,
    which its structural edits take among themselves and for their observers; the audio thread
    never takes it. */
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
