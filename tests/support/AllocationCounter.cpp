#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

std::atomic<long>& testsupport::allocationCount()
{
    static std::atomic<long> count { 0 };
    return count;
}

namespace
{
void* countedAllocation (std::size_t size)
{
    testsupport::allocationCount().fetch_add (1, std::memory_order_relaxed);
    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return countedAllocation (size); }
void* operator new[] (std::size_t size) { return countedAllocation (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

// The nothrow forms too (the standard library's temporary buffers use them): otherwise their
// memory comes from the runtime's own operator new and is freed by the free above, which
// AddressSanitizer reports as a mismatch, and those allocations go uncounted.
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    testsupport::allocationCount().fetch_add (1, std::memory_order_relaxed);
    return std::malloc (size == 0 ? 1 : size);
}
void* operator new[] (std::size_t size, const std::nothrow_t& tag) noexcept { return operator new (size, tag); }
void operator delete (void* p, const std::nothrow_t&) noexcept { std::free (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { std::free (p); }
