#pragma once

// Watches what one thread does while a watch is open: every heap allocation (malloc and its kin,
// which operator new goes through, in the program and in every plug-in it loads) and every mutex
// it locks, with the distinct mutexes it met. The program interposes the C library's functions;
// sanitizer builds count allocations through the sanitizer's hooks and cannot count locks.

#include <cstddef>

namespace hostsupport
{
/** True when this build counts locks. */
bool lockWatchAvailable();

/** What the calling thread did while a watch was open. */
struct ThreadActivity
{
    long allocations = 0;
    long locks = 0;
    /** Distinct mutexes locked, up to kMaxMutexes, each with the code address that first locked it. */
    int distinctMutexes = 0;
    static constexpr int kMaxMutexes = 16;
    const void* mutexes[kMaxMutexes] {};
    const void* lockedFrom[kMaxMutexes] {};

    /** Message thread: how many of the distinct mutexes were locked by code in a loaded file whose
        path starts with `folder`. */
    int mutexesLockedFromFilesUnder (const char* folder) const;
};

/** Adds what the calling thread does during its lifetime to `record` (which may already hold
    an earlier watch's findings); watches of one thread do not nest. */
class AudioThreadWatch
{
public:
    explicit AudioThreadWatch (ThreadActivity& record);
    ~AudioThreadWatch();
    AudioThreadWatch (const AudioThreadWatch&) = delete;
    AudioThreadWatch& operator= (const AudioThreadWatch&) = delete;
};
} // namespace hostsupport
