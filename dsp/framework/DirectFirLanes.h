#pragma once

#include "SimdLanes.h"

#include <cstdint>

// The direct-form FIR kernel that the convolver and the oversampling steps share. Include this
// header from .cpp files only, as SimdLanes.h.

namespace DSPLib
{
namespace lanes
{
    /** out[i] = sum_{k<count} taps[k] * x[i - k] for i < n (added to out[i] when `add`);
        x[1 - count] .. x[-1] must be readable. Four registers of kWidth outputs at a time keep
        their sums; each output adds its products in tap order, as the outputs after the last group
        do one by one, so the result does not depend on where a block begins nor on the width.
        Run it with runWidest.

        Any thread: plain arithmetic over the caller's buffers. */
    template <bool add>
    struct DirectFir
    {
        const float* taps;
        int32_t count;
        const float* x;
        float* out;
        uint32_t n;

        template <uint32_t kWidth>
        __attribute__ ((always_inline)) void operator()()
        {
            using V = Floats<kWidth>;
            uint32_t i = 0;
            for (; i + 4 * kWidth <= n; i += 4 * kWidth)
            {
                V s0 = {}, s1 = {}, s2 = {}, s3 = {};
                for (int32_t k = 0; k < count; ++k)
                {
                    const float tap = taps[k];
                    const float* source = x + i - k;
                    s0 += tap * load<V> (source);
                    s1 += tap * load<V> (source + kWidth);
                    s2 += tap * load<V> (source + 2 * kWidth);
                    s3 += tap * load<V> (source + 3 * kWidth);
                }
                float* o = out + i;
                if (add)
                {
                    s0 += load<V> (o);
                    s1 += load<V> (o + kWidth);
                    s2 += load<V> (o + 2 * kWidth);
                    s3 += load<V> (o + 3 * kWidth);
                }
                store (o, s0);
                store (o + kWidth, s1);
                store (o + 2 * kWidth, s2);
                store (o + 3 * kWidth, s3);
            }
            for (; i < n; ++i)
            {
                float sum = 0.0f;
                for (int32_t k = 0; k < count; ++k)
                    sum += taps[k] * x[long (i) - k];
                out[i] = add ? out[i] + sum : sum;
            }
        }
    };
} // namespace lanes
} // namespace DSPLib
