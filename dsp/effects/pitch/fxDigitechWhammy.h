#pragma once

#include "PitchPedal.h"

#include <string>

namespace DSPLib
{
/** "LIVE.DigitechWhammy": the pitch pedal with mode, level, pedal (at rest by default) and the branch
    switch, which reads "Shifter" below 0.5 and "Harmony" from there (though only 1 runs the
    harmony branch); modes 9 and 10 bend and glide instead of keeping the pitch. */
class fxDigitechWhammy : public PitchPedal
{
public:
    enum Parameter : int32_t
    {
        kMode,
        kLevel,
        kPedal,
        kBranch,
        kNumParameters
    };
    static std::wstring branchText (float v);
    static constexpr ParameterSpec kParameters[kNumParameters] { knob (0.5f), knob (0.5f), knob (0.0f),
                                                                 knob (1.0f, wordsText (branchText)) };
    static constexpr PitchPedalRole kRoles[kNumParameters] { PitchPedalRole::mode, PitchPedalRole::level,
                                                             PitchPedalRole::pedal, PitchPedalRole::branch };

    fxDigitechWhammy();
};
} // namespace DSPLib
