/*
 * Decides whether wide SIMD code may run: the processor must report AVX2 and the runtime switch
 * must be on.
 */
#include "SimdLanes.h"

#include <atomic>

namespace DSPLib
{
namespace lanes
{
    namespace
    {
        bool detectAvx2()
        {
#if defined(__x86_64__) && defined(__GNUC__)
            // Required before __builtin_cpu_supports here, as static initialisation may run before
            // the CPU data is filled in.
            __builtin_cpu_init();
            return __builtin_cpu_supports ("avx2");
#else
            return false;
#endif
        }

        const bool avx2 = detectAvx2();
        std::atomic<bool> wideAllowed { true };
    } // namespace

    bool useWideLanes() { return avx2 && wideAllowed.load (std::memory_order_relaxed); }

    void allowWideLanes (bool allowed) { wideAllowed.store (allowed, std::memory_order_relaxed); }
} // namespace lanes
} // namespace DSPLib
