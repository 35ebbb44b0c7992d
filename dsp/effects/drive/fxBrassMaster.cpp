/*
 * Describes the bass fuzz purely as constants for FuzzPedal; no low-pass corner is set.
 */
#include "fxBrassMaster.h"

namespace DSPLib
{
namespace
{
    constexpr FuzzPedalDesign kDesign { fxBrassMaster::kParameters, fxBrassMaster::kRoles, FuzzShaper::fuzzCurve, 293.0f, 20.0f, 0.0f, 8.0f };
} // namespace

fxBrassMaster::fxBrassMaster() : FuzzPedal (kDesign) {}
} // namespace DSPLib
