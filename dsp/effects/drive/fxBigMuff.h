#pragma once

#include "TracedFuzzPedal.h"

namespace DSPLib
{
/** "GuitarMuff": the fuzz: level, tone and drive; low-passes at 1500 Hz before and at 2000 and
    3100 Hz after the curve (at twice its usual height), then the fuzz tone sweep. */
class fxBigMuff : public TracedFuzzPedal
{
public:
    fxBigMuff();
};
} // namespace DSPLib
