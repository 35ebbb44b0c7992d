/*
 * Describes the basic overdrive for OverdrivePedal; 0.0f leaves out the low-pass that
 * fxOverdrivePro sets to 1 kHz.
 */
#include "fxOverdrive.h"

namespace DSPLib
{
namespace
{
    constexpr OverdrivePedalDesign kDesign { fxOverdrive::kParameters, fxOverdrive::kRoles, OverdriveShaper::curve, 1, 500.0f, 1.0f, 1.0f, 50.0f, 0.0f, -10.0f };
} // namespace

fxOverdrive::fxOverdrive() : OverdrivePedal (kDesign) {}
} // namespace DSPLib
