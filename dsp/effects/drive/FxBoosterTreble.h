#pragma once

#include "GainOnlyBooster.h"

namespace DSPLib
{
/** "TrebleBooster": the core between a 468 Hz input high-pass and an 8 kHz output low-pass; every setter call is traced. */
class FxBoosterTreble : public GainOnlyBooster
{
public:
    FxBoosterTreble();
};
} // namespace DSPLib
