/*
 * Describes the asymmetric fuzz as constants that FuzzPedal runs; the knobs are bound by role.
 */
#include "fxFuzzBasic.h"

namespace DSPLib
{
namespace
{
    constexpr FuzzPedalDesign kDesign { fxFuzzBasic::kParameters, fxFuzzBasic::kRoles, FuzzShaper::asymmetricFuzz, 20.0f, 60.0f, 1000.0f, 0.0f, 0.3f };
} // namespace

fxFuzzBasic::fxFuzzBasic() : FuzzPedal (kDesign) {}
} // namespace DSPLib
