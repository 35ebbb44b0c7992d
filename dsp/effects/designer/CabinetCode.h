#pragma once

#include <cstdint>

namespace DSPLib
{
/** What a cabinet code of the designer's cabinet blocks selects. Codes are choice n sent as
    n × 0.001 and compared exactly, for n = 0 … 29:
    - 0: no cabinet;
    - 1 … 14 and 21 … 29: one of CabSim's built-in responses;
    - 15 … 20: one of the six filter-chain cabinets;
    - any other value names nothing (the blocks then keep most of what they had). */
struct CabinetChoice
{
    enum class Kind
    {
        none,
        response,
        filterChain,
        unknown
    };

    static constexpr int32_t kNumCodes = 30;
    static constexpr int32_t kNumFilterChains = 6;

    Kind kind = Kind::unknown;
    /** The CabSim entry (response) or the filter chain 0 … 5 (filterChain); 0 otherwise. */
    int32_t index = 0;

    /** The choice of a code; also the one mapping from codes to CabSim entries that every
        cabinet block and the FIR combiner share. */
    static CabinetChoice forCode (float code);
};
} // namespace DSPLib
