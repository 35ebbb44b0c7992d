/*
 * Describes the asymmetric OCD drive; the 0.0f before 6.5f leaves the fixed low shelf flat.
 */
#include "fxFulltoneOCD.h"

namespace DSPLib
{
namespace
{
    constexpr OverdrivePedalDesign kDesign { fxFulltoneOCD::kParameters, fxFulltoneOCD::kRoles, OverdriveShaper::asymmetricFuzz, 1, 750.0f, 1.0f, 1.0f, 50.0f, 0.0f, 0.0f, 0.0f, 6.5f, 1.5f };
} // namespace

fxFulltoneOCD::fxFulltoneOCD() : OcdPedal (kDesign) {}
} // namespace DSPLib
