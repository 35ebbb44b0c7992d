/*
 * Describes the triple-height OCD drive as constants; the role table and parameter count come from
 * OcdPedal.
 */
#include "fxDistortionOCD.h"

namespace DSPLib
{
namespace
{
    constexpr OverdrivePedalDesign kDesign { fxDistortionOCD::kParameters, fxDistortionOCD::kRoles, OverdriveShaper::curve, 1, 750.0f, 1.0f, 3.0f, 50.0f, 0.0f, 0.0f, 4.5f };
} // namespace

fxDistortionOCD::fxDistortionOCD() : OcdPedal (kDesign) {}
} // namespace DSPLib
