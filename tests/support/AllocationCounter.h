#pragma once

// Counts heap allocations through operator new, to show that audio-thread code never allocates.
//
// The counting operators replace the global ones, so exactly one source file of each test
// program expands ZUNT_DEFINE_ALLOCATION_COUNTER(); every other file only includes this header.

#include <atomic>
#include <cstdlib>
#include <new>

namespace testsupport
{
/** Allocations made through operator new since the program started. */
std::atomic<long>& allocationCount();

/** Allocations made while it exists. */
class AllocationCounter
{
public:
    AllocationCounter() : start (allocationCount().load()) {}
    long count() const { return allocationCount().load() - start; }

private:
    long start;
};
} // namespace testsupport

#define ZUNT_DEFINE_ALLOCATION_COUNTER()                                                              \
    std::atomic<long>& testsupport::allocationCount()                                                 \
    {                                                                                                 \
        static std::atomic<long> count { 0 };                                                         \
        return count;                                                                                 \
    }                                                                                                 \
    static void* zuntCountedAllocation (std::size_t size)                                             \
    {                                                                                                 \
        testsupport::allocationCount().fetch_add (1, std::memory_order_relaxed);                      \
        if (void* p = std::malloc (size == 0 ? 1 : size))                                             \
            return p;                                                                                 \
        throw std::bad_alloc();                                                                       \
    }                                                                                                 \
    void* operator new (std::size_t size) { return zuntCountedAllocation (size); }                    \
    void* operator new[] (std::size_t size) { return zuntCountedAllocation (size); }                  \
    void operator delete (void* p) noexcept { std::free (p); }                                        \
    void operator delete[] (void* p) noexcept { std::free (p); }                                      \
    void operator delete (void* p, std::size_t) noexcept { std::free (p); }                           \
    void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }
