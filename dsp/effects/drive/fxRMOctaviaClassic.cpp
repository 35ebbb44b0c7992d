/*
 * Takes the constants of fxRMOctavia and adds highBeforeVolume, which places the shelfTone knob's
 * filter ahead of the volume.
 */
#include "fxRMOctaviaClassic.h"

namespace DSPLib
{
namespace
{
    constexpr FuzzPedalDesign kDesign { fxRMOctaviaClassic::kParameters, fxRMOctaviaClassic::kRoles, FuzzShaper::asymmetricFuzz, 500.0f, 60.0f, 3000.0f, 0.0f, 0.3f, ToneShelf::highBeforeVolume };
} // namespace

fxRMOctaviaClassic::fxRMOctaviaClassic() : FuzzPedal (kDesign) {}
} // namespace DSPLib
