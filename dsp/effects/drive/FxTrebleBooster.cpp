/*
 * Supplies the constant filter and trace settings from which the gain-only base builds this pedal.
 */
#include "FxTrebleBooster.h"

namespace DSPLib
{
namespace
{
    constexpr BoosterDesign kDesign { FxTrebleBooster::kParameters, FxTrebleBooster::kRoles, 1750.0f, 5000.0f, BoosterCore::kStandardInput, 1.0f, kTrebleBoosterTrace };
} // namespace

FxTrebleBooster::FxTrebleBooster() : GainOnlyBooster (kDesign) {}
} // namespace DSPLib
