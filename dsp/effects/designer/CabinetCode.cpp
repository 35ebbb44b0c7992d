/*
 * Turns a parameter value into a cabinet choice by finding its exact choice number, then testing
 * number ranges before the response table is read.
 */
#include "CabinetCode.h"

#include "DesignerTaper.h"

#include <array>
#include <cstddef>

namespace DSPLib
{
namespace
{
    constexpr int32_t kFirstFilterChainCode = 15;
    constexpr int32_t kNoEntry = -1;

    /** CabSim entry per code; codes without a response hold kNoEntry. */
    constexpr std::array<int32_t, CabinetChoice::kNumCodes> kResponseEntries {
        kNoEntry, 33, 27, 38, 23, 30, 18, 15, 34, 25, // codes 0 … 9
        9, 6, 39, 12, 32,                             // 10 … 14
        kNoEntry, kNoEntry, kNoEntry, kNoEntry, kNoEntry, kNoEntry, // 15 … 20: filter chains
        46, 40, 47, 42, 48, 43, 44, 45, 41,           // 21 … 29
    };
} // namespace

CabinetChoice CabinetChoice::forCode (float code)
{
    const int32_t n = DesignerTaper::exactChoice (code, kNumCodes);
    if (n < 0)
        return { Kind::unknown, 0 };
    if (n == 0)
        return { Kind::none, 0 };
    // Code 0.017 is choice 17, so it selects filter chain 17 − 15 = 2.
    if (n >= kFirstFilterChainCode && n < kFirstFilterChainCode + kNumFilterChains)
        return { Kind::filterChain, n - kFirstFilterChainCode };
    // Only 1 … 14 and 21 … 29 get here, so kNoEntry is never returned as an index. Choice 21 gives
    // entry 46.
    return { Kind::response, kResponseEntries[size_t (n)] };
}
} // namespace DSPLib
