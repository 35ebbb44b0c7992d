#pragma once

// Counts the calling thread's heap allocations through operator new, to show that audio-thread
// code never allocates.
//
// The counting operators replace the global ones. They are defined once, in AllocationCounter.cpp,
// which a test program that uses this header compiles in (tests/CMakeLists.txt lists it).

#include <atomic>

namespace testsupport
{
/** Allocations the calling thread made through operator new since it started. */
std::atomic<long>& allocationCount();

/** Allocations the calling thread makes while it exists. */
class AllocationCounter
{
public:
    AllocationCounter() : start (allocationCount().load()) {}
    long count() const { return allocationCount().load() - start; }

private:
    long start;
};
} // namespace testsupport
