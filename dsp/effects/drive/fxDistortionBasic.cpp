/*
 * Describes the boosted distortion as constants; OverdrivePedal finds each knob's job through
 * kRoles, matched by index.
 */
#include "fxDistortionBasic.h"

namespace DSPLib
{
namespace
{
    constexpr OverdrivePedalDesign kDesign { fxDistortionBasic::kParameters, fxDistortionBasic::kRoles, OverdriveShaper::curve, 3, 720.0f, 2.0f, 0.5f, 0.0f, 1523.0f };
} // namespace

fxDistortionBasic::fxDistortionBasic() : OverdrivePedal (kDesign) {}
} // namespace DSPLib
