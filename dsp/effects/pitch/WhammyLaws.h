#pragma once

#include "PitchPedal.h"

namespace DSPLib
{
/** The whammy pedals' interval laws, p the pedal position. */
struct WhammyLaws
{
    using Unit = IntervalLaw::Unit;

    /** Whammy branch, modes 0..9: bends from unison to two octaves up, an octave up, a fifth, a
        fourth, a tone down, a fifth, fourth and octave down, two and three octaves down. */
    static constexpr IntervalLaws kWhammy {
        { { Unit::octaves, 2.0, 0.0 },    { Unit::semitones, 12.0, 0.0 }, { Unit::semitones, 7.0, 0.0 },
          { Unit::semitones, 5.0, 0.0 },  { Unit::semitones, -2.0, 0.0 }, { Unit::semitones, -7.0, 0.0 },
          { Unit::semitones, -5.0, 0.0 }, { Unit::semitones, -12.0, 0.0 }, { Unit::octaves, -2.0, 0.0 },
          { Unit::octaves, -3.0, 0.0 },   { Unit::keep, 0.0, 0.0 } }
    };
    /** The second model's whammy branch: mode 10 bends three octaves down as mode 9 does. */
    static constexpr IntervalLaws kWhammyLive {
        { kWhammy[0], kWhammy[1], kWhammy[2], kWhammy[3], kWhammy[4], kWhammy[5], kWhammy[6], kWhammy[7],
          kWhammy[8], kWhammy[9], { Unit::octaves, -3.0, 0.0 } }
    };
    /** Harmony branch, modes 0..8: glides between two intervals; 9 and 10 keep the pitch. */
    static constexpr IntervalLaws kHarmony {
        { { Unit::octaves, 2.0, -1.0 },  { Unit::semitones, 2.0, -7.0 }, { Unit::semitones, 2.0, -5.0 },
          { Unit::semitones, 4.0, 7.0 },  { Unit::semitones, 2.0, 7.0 },  { Unit::semitones, 2.0, 5.0 },
          { Unit::semitones, 1.0, 4.0 },  { Unit::semitones, 1.0, 3.0 },  { Unit::semitones, 2.0, 2.0 },
          { Unit::keep, 0.0, 0.0 },       { Unit::keep, 0.0, 0.0 } }
    };
    /** The second model's harmony branch: modes 9 and 10 glide as mode 8 does. */
    static constexpr IntervalLaws kHarmonyLive {
        { kHarmony[0], kHarmony[1], kHarmony[2], kHarmony[3], kHarmony[4], kHarmony[5], kHarmony[6], kHarmony[7],
          kHarmony[8], kHarmony[8], kHarmony[8] }
    };
};
} // namespace DSPLib
