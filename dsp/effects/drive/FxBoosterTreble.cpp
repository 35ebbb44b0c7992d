/*
 * Supplies a constant design with its own two frequencies and trace to the gain-only base.
 */
#include "FxBoosterTreble.h"

namespace DSPLib
{
namespace
{
    constexpr BoosterDesign kDesign { FxBoosterTreble::kParameters, FxBoosterTreble::kRoles, 468.0f, 8000.0f, BoosterCore::kStandardInput, 1.0f, kTrebleBoosterTrace };
} // namespace

FxBoosterTreble::FxBoosterTreble() : GainOnlyBooster (kDesign) {}
} // namespace DSPLib
