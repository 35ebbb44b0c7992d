/*
 * Describes the five-knob booster for BoosterPedal; the voice starts at 0, so the mid peak is on
 * by default.
 */
#include "fxSparkBooster.h"

namespace DSPLib
{
namespace
{
    constexpr BoosterDesign kDesign { fxSparkBooster::kParameters, fxSparkBooster::kRoles, 0.0f, 0.0f, BoosterCore::kStandardInput, 0.9f };
} // namespace

fxSparkBooster::fxSparkBooster() : BoosterPedal (kDesign) {}
} // namespace DSPLib
