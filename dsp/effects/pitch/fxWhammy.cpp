/*
 * Binds this pedal's knob roles and interval laws to the shared pitch pedal, which does the
 * processing.
 */
#include "fxWhammy.h"

#include "WhammyLaws.h"

namespace DSPLib
{
namespace
{
    constexpr PitchPedalDesign kDesign { fxWhammy::kParameters, fxWhammy::kRoles, &WhammyLaws::kWhammy,
                                         &WhammyLaws::kHarmony };
} // namespace

fxWhammy::fxWhammy() : PitchPedal (kDesign) {}
} // namespace DSPLib
