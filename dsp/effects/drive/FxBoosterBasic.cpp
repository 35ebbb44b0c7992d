/*
 * Supplies a constant design to the booster base; zeros fill the two fields before the input
 * setting.
 */
#include "FxBoosterBasic.h"

namespace DSPLib
{
namespace
{
    constexpr BoosterDesign kDesign { FxBoosterBasic::kParameters, FxBoosterBasic::kRoles, 0.0f, 0.0f, BoosterCore::kStandardInput, 0.9f };
} // namespace

FxBoosterBasic::FxBoosterBasic() : BoosterPedal (kDesign) {}
} // namespace DSPLib
