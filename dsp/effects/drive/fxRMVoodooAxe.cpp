/*
 * Describes a fuzz whose gain knob has the tone role, while kTone moves a low shelf after the
 * volume.
 */
#include "fxRMVoodooAxe.h"

namespace DSPLib
{
namespace
{
    constexpr FuzzPedalDesign kDesign { fxRMVoodooAxe::kParameters, fxRMVoodooAxe::kRoles, FuzzShaper::asymmetricFuzz, 20.0f, 60.0f, 1000.0f, 0.0f, 0.3f, ToneShelf::lowAfterVolume };
} // namespace

fxRMVoodooAxe::fxRMVoodooAxe() : FuzzPedal (kDesign) {}
} // namespace DSPLib
