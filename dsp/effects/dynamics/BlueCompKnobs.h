#pragma once

#include "framework/ParameterTable.h"

#include <cstdint>

namespace DSPLib
{
/** The knobs both blue compressors have, in index order, with their defaults; the two pedals
    differ in the law behind them. */
struct BlueCompKnobs
{
    enum Parameter : int32_t
    {
        kLevel,
        kTone,
        kAttack,
        kSustain,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), // kLevel
        knob (0.48f), // kTone
        knob (0.4f), // kAttack
        knob (0.6f), // kSustain
    };
};
} // namespace DSPLib
