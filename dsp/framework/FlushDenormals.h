#pragma once

#include <cstdint>

#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace DSPLib
{
/** Makes the calling thread treat denormal floats as zero for the guard's lifetime, then gives the
    thread back the mode it found.

    Filter tails decaying in silence end up as denormals, which most CPUs compute with many times
    more slowly than with normal floats; flushed, they are exact zeros. x86: MXCSR flush-to-zero
    (results) and denormals-are-zero (inputs); AArch64: FPCR FZ, which does both; elsewhere the
    guard does nothing (isSupported is false).

    Any thread, including the audio thread: a register read and at most two writes, no allocation.
    A guard inside another one finds the mode set and writes nothing. Only the two flush bits are
    restored, so exception flags raised inside the scope stay visible. */
class ScopedFlushDenormals
{
public:
#if defined(__SSE__) || defined(_M_X64)
    using Mode = unsigned int;
    static constexpr Mode kFlushBits = 0x8040; // FTZ (bit 15) | DAZ (bit 6)
#elif defined(__aarch64__)
    using Mode = uint64_t;
    static constexpr Mode kFlushBits = Mode (1) << 24; // FZ
#else
    using Mode = unsigned int;
    static constexpr Mode kFlushBits = 0;
#endif
    static constexpr bool isSupported = kFlushBits != 0;

    ScopedFlushDenormals() : previous (readMode())
    {
        if (! flushesIn (previous))
            writeMode (previous | kFlushBits);
    }

    ~ScopedFlushDenormals()
    {
        if (! flushesIn (previous))
            writeMode ((readMode() & ~kFlushBits) | (previous & kFlushBits));
    }

    ScopedFlushDenormals (const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator= (const ScopedFlushDenormals&) = delete;

    /** True while the calling thread flushes denormals (always false where unsupported). */
    static bool isFlushing() { return isSupported && flushesIn (readMode()); }

private:
    static bool flushesIn (Mode mode) { return (mode & kFlushBits) == kFlushBits; }

    static Mode readMode()
    {
#if defined(__SSE__) || defined(_M_X64)
        return _mm_getcsr();
#elif defined(__aarch64__)
        Mode mode;
        asm volatile ("mrs %0, fpcr" : "=r"(mode));
        return mode;
#else
        return 0;
#endif
    }

    static void writeMode ([[maybe_unused]] Mode mode)
    {
#if defined(__SSE__) || defined(_M_X64)
        _mm_setcsr (mode);
#elif defined(__aarch64__)
        asm volatile ("msr fpcr, %0" : : "r"(mode));
#endif
    }

    const Mode previous;
};
} // namespace DSPLib
