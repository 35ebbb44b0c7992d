/*
 * Describes a brighter fuzz than fxRMAxis, with higher corners and a kGain that has the gain role.
 */
#include "fxRMOctavia.h"

namespace DSPLib
{
namespace
{
    constexpr FuzzPedalDesign kDesign { fxRMOctavia::kParameters, fxRMOctavia::kRoles, FuzzShaper::asymmetricFuzz, 500.0f, 60.0f, 3000.0f, 0.0f, 0.3f };
} // namespace

fxRMOctavia::fxRMOctavia() : FuzzPedal (kDesign) {}
} // namespace DSPLib
