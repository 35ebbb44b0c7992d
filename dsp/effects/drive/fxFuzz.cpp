/*
 * Describes the two-knob fuzz for FuzzPedal; 0.0f means no input high-pass.
 */
#include "fxFuzz.h"

namespace DSPLib
{
namespace
{
    constexpr FuzzPedalDesign kDesign { fxFuzz::kParameters, fxFuzz::kRoles, FuzzShaper::fuzzCurve, 0.0f, 60.0f };
} // namespace

fxFuzz::fxFuzz() : FuzzPedal (kDesign) {}
} // namespace DSPLib
