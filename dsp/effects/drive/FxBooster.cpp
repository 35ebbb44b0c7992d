/*
 * Supplies a constant design; the gain-only base does the work.
 */
#include "FxBooster.h"

namespace DSPLib
{
namespace
{
    constexpr BoosterDesign kDesign { FxBooster::kParameters, FxBooster::kRoles };
} // namespace

FxBooster::FxBooster() : GainOnlyBooster (kDesign) {}
} // namespace DSPLib
