/*
 * Describes a hotter booster for BoosterPedal; kRoles binds the knobs, so level may come before
 * gain.
 */
#include "fxVoxV810ValveTone.h"

namespace DSPLib
{
namespace
{
    constexpr BoosterDesign kDesign { fxVoxV810ValveTone::kParameters, fxVoxV810ValveTone::kRoles, 150.0f, 0.0f, BoosterCore::kHotInput };
} // namespace

fxVoxV810ValveTone::fxVoxV810ValveTone() : BoosterPedal (kDesign) {}
} // namespace DSPLib
