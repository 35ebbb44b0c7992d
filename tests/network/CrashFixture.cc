#include <cstdint>

// A library for the crash tests: it stands for our own module, a fault inside it is ours.

extern "C" __attribute__ ((visibility ("default"))) const void* crashFixtureAnchor()
{
    return reinterpret_cast<const void*> (&crashFixtureAnchor);
}

extern "C" __attribute__ ((visibility ("default"), noinline)) void crashFixtureSegfault()
{
    // Not null (a sanitizer would stop at a null store before it faults), still never mapped; and
    // the compiler cannot see the value, so the store stays a real fault.
    static volatile int* volatile nowhere = reinterpret_cast<volatile int*> (std::uintptr_t (16));
    *nowhere = 1;
}
