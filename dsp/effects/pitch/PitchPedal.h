#pragma once

#include "PitchVoice.h"

#include "framework/FxCommon.h"

#include <array>
#include <cstdint>

namespace DSPLib
{
/** One interval law of a pitch pedal: the pitch for the pedal position p (0..1) as scale·p + offset
    in octaves or semitones, or no change at all (the previous block's pitch stays). */
struct IntervalLaw
{
    enum class Unit
    {
        keep,
        octaves,
        semitones
    };
    Unit unit;
    double scale;
    double offset;

    /** The pitch in octaves at pedal position p (not for keep). */
    constexpr double octavesAt (double p) const
    {
        const double value = scale * p + offset;
        return unit == Unit::semitones ? value / 12.0 : value;
    }
};

/** The eleven modes' laws of one branch. */
using IntervalLaws = std::array<IntervalLaw, 11>;

/** What one parameter of a pitch pedal does. */
enum class PitchPedalRole
{
    mode,   ///< int(10·v): the interval law of either branch
    level,  ///< the shifted signal's level, 0.9·t(v) + 0.1 (t the default knob taper)
    branch, ///< int(v): 1 (only at v = 1) the harmony branch, else the whammy branch
    pedal,  ///< the pedal's target position
    none    ///< stored only
};

/** One pitch pedal as data. */
struct PitchPedalDesign
{
    ParameterTable parameters;
    const PitchPedalRole* roles;
    const IntervalLaws* whammyLaws;  ///< branch 0: the shifted signal alone
    const IntervalLaws* harmonyLaws; ///< branch 1: the shifted signal mixed with the dry
};

/** The base of the whammy pedals. Once per block the pedal position closes 10 % of its distance to
    the pedal target and the pitch follows the mode's law of the running branch.
    - Whammy branch: with the pedal exactly at rest the input passes bit for bit and the shifter is
      not fed; otherwise level × shifted, silence where the shifter has not delivered.
    - Harmony branch: level × shifted + (1 − level) × dry, the dry input where the shifter has not
      delivered.
    One voice on the shared pitch shifter (20 ms sequences, 10 ms seek windows, 5 ms overlaps),
    three octaves down to two up. Mono. */
class PitchPedal : public FxCommon
{
public:
    /** The level law: 0.1 at 0, 0.36661795 at 0.5, 0.99893 at 1. */
    static float levelFor (float v);

    /** Not while processing: prepares the shifter for the effect's rate, then applies every parameter. */
    void onSampleRateChanged() override;
    /** Audio thread: empties the shifter; the pedal stays where it is. */
    void reset() override;

    /** Audio thread. */
    void process (ProcessBlock& block) override;

protected:
    /** design must outlive the object (static data). */
    explicit PitchPedal (const PitchPedalDesign& design);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) final;

private:
    void processBlock (const float* x, float* y, int32_t n);

    const PitchPedalDesign& design;
    PitchVoice voice;
    std::array<float, PitchVoice::kMaxBlock> shifted {};
    int32_t mode = 5;
    float level = 0.0f;
    bool harmony = true;
    double pedalTarget = 0.0;
    double pedalPosition = 0.0;
    bool glideDue = false; // the body may run twice in a block (the switch-on ramp): one glide step
};
} // namespace DSPLib
