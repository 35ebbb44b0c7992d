/*
 * Describes the five-knob overdrive as constants for OverdrivePedal; fxBassOverdrive inherits this
 * constructor's result unchanged.
 */
#include "fxOverdrivePro.h"

namespace DSPLib
{
namespace
{
    constexpr OverdrivePedalDesign kDesign { fxOverdrivePro::kParameters, fxOverdrivePro::kRoles, OverdriveShaper::curve, 1, 500.0f, 2.0f, 1.0f, 50.0f, 1000.0f, -3.0f };
} // namespace

fxOverdrivePro::fxOverdrivePro() : OverdrivePedal (kDesign) {}
} // namespace DSPLib
