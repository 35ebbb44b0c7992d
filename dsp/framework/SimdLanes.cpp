#include "SimdLanes.h"

namespace DSPLib
{
namespace lanes
{
    namespace
    {
        bool detectAvx2()
        {
#if defined(__x86_64__) && defined(__GNUC__)
            __builtin_cpu_init();
            return __builtin_cpu_supports ("avx2");
#else
            return false;
#endif
        }

        const bool avx2 = detectAvx2();
    } // namespace

    bool hasAvx2() { return avx2; }
} // namespace lanes
} // namespace DSPLib
