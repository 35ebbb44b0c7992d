#pragma once

#include "GainOnlyBooster.h"

namespace DSPLib
{
/** "LIVE.TrebleBooster": the core between a 1750 Hz input high-pass and a 5 kHz output low-pass; traced as the other treble booster. */
class FxTrebleBooster : public GainOnlyBooster
{
public:
    FxTrebleBooster();
};
} // namespace DSPLib
