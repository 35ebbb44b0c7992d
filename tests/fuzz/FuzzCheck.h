#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

/** Ends the run as a crash, so that the fuzzer keeps the input that broke the rule. */
[[noreturn]] inline void fuzzFail (const std::string& rule)
{
    std::fprintf (stderr, "fuzz rule broken: %s\n", rule.c_str());
    std::abort();
}

inline void fuzzCheck (bool holds, const char* rule)
{
    if (! holds)
        fuzzFail (rule);
}
