#pragma once

#include "TracedFuzzPedal.h"

namespace DSPLib
{
/** "LIVE.HarmonixBigMuff": the fuzz with the inverting asymmetric clipper and a 100 Hz
    high-pass; otherwise as "GuitarMuff". */
class fxHarmonixBigMuff : public TracedFuzzPedal
{
public:
    fxHarmonixBigMuff();
};
} // namespace DSPLib
