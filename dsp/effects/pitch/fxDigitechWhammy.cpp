/*
 * Binds this pedal's knobs and interval laws to the shared pitch pedal, which keeps a reference to
 * the design, hence its static lifetime.
 */
#include "fxDigitechWhammy.h"

#include "WhammyLaws.h"

namespace DSPLib
{
namespace
{
    constexpr PitchPedalDesign kDesign { fxDigitechWhammy::kParameters, fxDigitechWhammy::kRoles,
                                         &WhammyLaws::kWhammyLive, &WhammyLaws::kHarmonyLive };
} // namespace

std::wstring fxDigitechWhammy::branchText (float v)
{
    return v < 0.5f ? L"Shifter" : L"Harmony";
}

fxDigitechWhammy::fxDigitechWhammy() : PitchPedal (kDesign) {}
} // namespace DSPLib
