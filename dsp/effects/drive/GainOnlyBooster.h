#pragma once

#include "BoosterPedal.h"

namespace DSPLib
{
/** Base of the boosters with the gain knob alone; the members give their filters in the design. */
class GainOnlyBooster : public BoosterPedal
{
public:
    enum Parameter : int32_t
    {
        kGain,
        kNumParameters
    };
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.6f) };
    static constexpr BoosterRole kRoles[kNumParameters] { BoosterRole::gain };

protected:
    /** design must outlive the object (static data). */
    explicit GainOnlyBooster (const BoosterDesign& design) : BoosterPedal (design) {}
};
} // namespace DSPLib
