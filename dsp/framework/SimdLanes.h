#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

// Eight-lane values pass only between functions that are always inlined into the AVX2 function
// that runs them (runWide), so no call ever passes one in the registers or the memory that GCC warns
// about; a helper that takes or returns lanes must be always_inline (a call compiled outside AVX2
// code would hand its value over by the other convention). Include this header from .cpp files only.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace DSPLib
{
/** Floats side by side through the compiler's vector extension: kWidth lanes, each doing exactly
    the scalar arithmetic, so a sample's result never depends on the path or the width that
    computed it. Four lanes are SSE registers on x86-64; eight are AVX registers in a function
    compiled for AVX2 (see runWidest), and pairs of SSE registers elsewhere.

    Any thread: plain arithmetic, no state. */
namespace lanes
{
    template <uint32_t kWidth>
    struct Types;
    template <>
    struct Types<4>
    {
        using Floats = float __attribute__ ((vector_size (16)));
        using Ints = int32_t __attribute__ ((vector_size (16)));
        using Doubles = double __attribute__ ((vector_size (32)));
    };
    template <>
    struct Types<8>
    {
        using Floats = float __attribute__ ((vector_size (32)));
        using Ints = int32_t __attribute__ ((vector_size (32)));
        using Doubles = double __attribute__ ((vector_size (64)));
    };
    template <uint32_t kWidth>
    using Floats = typename Types<kWidth>::Floats;
    /** kWidth doubles, for float lanes widened to double. */
    template <uint32_t kWidth>
    using Doubles = typename Types<kWidth>::Doubles;
    template <uint32_t kWidth>
    using Ints = typename Types<kWidth>::Ints;

    template <typename V>
    constexpr uint32_t widthOf = uint32_t (sizeof (V) / sizeof (float));

    template <typename V>
    __attribute__ ((always_inline)) inline V load (const float* p)
    {
        V v;
        std::memcpy (&v, p, sizeof v);
        return v;
    }

    template <typename V>
    __attribute__ ((always_inline)) inline void store (float* p, V v)
    {
        std::memcpy (p, &v, sizeof v);
    }

    /** Every lane x (a zero keeps its sign); V may also be float. */
    template <typename V>
    __attribute__ ((always_inline)) inline V splat (float x)
    {
        V v;
        for (uint32_t i = 0; i < widthOf<V>; ++i)
            v[i] = x;
        return v;
    }
    template <>
    __attribute__ ((always_inline)) inline float splat<float> (float x)
    {
        return x;
    }

    /** condition ? whenTrue : whenFalse, lane by lane (V may also be float). */
    template <typename V>
    __attribute__ ((always_inline)) inline V pick (decltype (V {} < V {}) condition, V whenTrue, V whenFalse)
    {
        return condition ? whenTrue : whenFalse;
    }

    /** std::min and std::max, lane by lane, with their choice on equal or unordered inputs. */
    template <typename V>
    __attribute__ ((always_inline)) inline V lowerOf (V a, V b)
    {
        return pick<V> (b < a, b, a);
    }
    template <typename V>
    __attribute__ ((always_inline)) inline V higherOf (V a, V b)
    {
        return pick<V> (a < b, b, a);
    }

    /** The double-precision counterpart of float lanes V (double for float). */
    template <typename V>
    struct DoublesOf;
    template <>
    struct DoublesOf<float>
    {
        using type = double;
    };
    template <>
    struct DoublesOf<Floats<4>>
    {
        using type = Doubles<4>;
    };
    template <>
    struct DoublesOf<Floats<8>>
    {
        using type = Doubles<8>;
    };

    /** Each lane converted to double, and back to float (rounded), exactly as the scalar casts. */
    template <typename V>
    __attribute__ ((always_inline)) inline typename DoublesOf<V>::type widen (V v)
    {
        if constexpr (std::is_same_v<V, float>)
            return double (v);
        else
            return __builtin_convertvector (v, typename DoublesOf<V>::type);
    }
    template <typename V>
    __attribute__ ((always_inline)) inline V narrow (typename DoublesOf<V>::type d)
    {
        if constexpr (std::is_same_v<V, float>)
            return float (d);
        else
            return __builtin_convertvector (d, V);
    }

    /** The lanes moved up by one, `first` in lane 0 (the last lane drops out): one shuffle. */
    __attribute__ ((always_inline)) inline Floats<4> shiftedIn (Floats<4> v, float first)
    {
        return __builtin_shufflevector (v, splat<Floats<4>> (first), 4, 0, 1, 2);
    }
    __attribute__ ((always_inline)) inline Floats<8> shiftedIn (Floats<8> v, float first)
    {
        return __builtin_shufflevector (v, splat<Floats<8>> (first), 8, 0, 1, 2, 3, 4, 5, 6);
    }

    /** Any thread, lock-free: true where the CPU runs AVX2 (read once when the library loads) and
        wide lanes are allowed. */
    bool useWideLanes();
    /** Any thread: allows or forbids the eight-lane kernels (allowed from the start); tests use it to
        compare both widths on one machine. */
    void allowWideLanes (bool allowed);

    /** Calls kernel.template operator()<8>() in a function compiled for AVX2 where the CPU has it,
        else kernel.template operator()<4>(); both give the same results. */
#if defined(__x86_64__) && defined(__GNUC__)
    template <typename Kernel>
    __attribute__ ((target ("avx2"), noinline)) void runWide (Kernel& kernel)
    {
        kernel.template operator()<8>();
    }

    template <typename Kernel>
    __attribute__ ((always_inline)) inline void runWidest (Kernel& kernel)
    {
        if (useWideLanes())
            runWide (kernel);
        else
            kernel.template operator()<4>();
    }
#else
    template <typename Kernel>
    inline void runWidest (Kernel& kernel)
    {
        kernel.template operator()<4>();
    }
#endif
} // namespace lanes
} // namespace DSPLib
