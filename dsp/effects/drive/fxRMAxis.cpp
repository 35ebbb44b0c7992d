/*
 * Uses the same fuzz constants as fxFuzzBasic, but its gain knob has the tone role.
 */
#include "fxRMAxis.h"

namespace DSPLib
{
namespace
{
    constexpr FuzzPedalDesign kDesign { fxRMAxis::kParameters, fxRMAxis::kRoles, FuzzShaper::asymmetricFuzz, 20.0f, 60.0f, 1000.0f, 0.0f, 0.3f };
} // namespace

fxRMAxis::fxRMAxis() : FuzzPedal (kDesign) {}
} // namespace DSPLib
