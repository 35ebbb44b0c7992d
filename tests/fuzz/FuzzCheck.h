#pragma once

#include <cstdio>
#include <cstdlib>

/** Ends the run as a crash, so that the fuzzer keeps the input that broke the rule. */
[[noreturn]] inline void fuzzFail (const char* rule)
{
    std::fprintf (stderr, "fuzz rule broken: %s\n", rule);
    std::abort();
}

inline void fuzzCheck (bool holds, const char* rule)
{
    if (! holds)
        fuzzFail (rule);
}
