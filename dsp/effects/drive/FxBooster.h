#pragma once

#include "GainOnlyBooster.h"

namespace DSPLib
{
/** "Booster": the clean-boost core alone, with its gain knob. */
class FxBooster : public GainOnlyBooster
{
public:
    FxBooster();
};
} // namespace DSPLib
