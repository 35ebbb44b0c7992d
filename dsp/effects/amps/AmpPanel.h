#pragma once

#include "framework/ParameterTable.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace DSPLib
{
/** What one front-panel control of an amp drives in the shared engine. Knobs run 0..1;
    switches are on above 0.5; a choice n is sent as n × 0.001. */
enum class AmpControl : uint8_t
{
    gain,         ///< preamp gain (or a non-master amp's volume): the voicing's gain at noon ± half its span
    secondVolume, ///< the jumpered second input, which bypasses the bright shelf; same law as gain
    bass,         ///< tone section: a passive stack's knob, or the active low shelf (±15 dB)
    middle,       ///< the same for the middle (active: the mid peak)
    upperMiddle,  ///< active only: a second mid peak (±15 dB)
    treble,       ///< the same for the treble (active: the high shelf)
    tone,         ///< one tone knob: the stack's treble knob
    midFrequency, ///< choice of the active mid peak's frequency among the voicing's
    presence,     ///< high peak after the power stage: 0 dB at noon ± half the span
    depth,        ///< low peak after the power stage (resonance, depth): the same law
    master,       ///< drive into the power stage: the voicing's drive at noon ± half its span
    cut,          ///< treble cut: the output low-pass from the voicing's top roll-off down to its lowest corner
    bright,       ///< switch: the bright shelf on the main input
    boost,        ///< switch: the voicing's boost on the gain
    distortion,   ///< extra drive into the first stage, its level made up
    sag,          ///< supply sag depth, 0 (stiff) to 1, at the voicing's threshold and times
    rectifier,    ///< switch: on, the voicing's sagging tube rectifier; off, a stiff supply
    deep,         ///< switch: a low shelf in the tone section
    contour,      ///< knob: a mid scoop in the tone section, 0 to the voicing's deepest cut
    body,         ///< knob: a low-mid resonance in the tone section, 0 to the voicing's lift
    level,        ///< output level, ±12 dB around noon, driving nothing
};

/** One control of a panel: its parameter row (name, default, range, text) and what it drives. */
struct AmpRow
{
    ParameterSpec spec;
    AmpControl control = AmpControl::gain;
};

/** An amp's front panel: its rows in index order and, for the framework, their parameter specs. */
template <std::size_t N>
struct AmpPanel
{
    std::array<AmpRow, N> rows {};
    std::array<ParameterSpec, N> specs {};

    constexpr explicit AmpPanel (const AmpRow (&panel)[N])
    {
        for (std::size_t i = 0; i < N; ++i)
        {
            rows[i] = panel[i];
            specs[i] = panel[i].spec;
        }
    }
};

/** Laws and texts of the amp panels, and the rows built from them. */
namespace AmpPanelRows
{
    /** Active EQ: −15 dB at 0, flat at noon, +15 dB at 1. */
    constexpr float eqDb (float x) { return x * 30.0f - 15.0f; }
    /** Output level: −12 dB at 0, 0 dB at noon, +12 dB at 1. */
    constexpr float levelDb (float x) { return x * 24.0f - 12.0f; }
    constexpr float percent (float x) { return x * 100.0f; }
    /** The choice a value sends (n × 0.001, rounded), held to 0..count−1. */
    int32_t choiceOf (float x, int32_t count);

    inline constexpr ParameterText kEqText = numberText (L"%+1.1f", eqDb, L"dB");
    inline constexpr ParameterText kLevelText = numberText (L"%+1.1f", levelDb, L"dB");
    inline constexpr ParameterText kPercentText = numberText (L"%1.0f", percent, L"%");

    std::wstring onOffText (float x);
    std::wstring brightText (float x);
    std::wstring boostText (float x);
    std::wstring deepText (float x);

    /** A 0..10 knob, as amps print them. */
    constexpr AmpRow knobRow (const wchar_t* name, AmpControl control, float defaultValue = 0.5f)
    {
        return { knob (defaultValue).withName (name), control };
    }
    /** An active EQ knob in dB. */
    constexpr AmpRow eqRow (const wchar_t* name, AmpControl control)
    {
        return { knob (0.5f, kEqText).withName (name), control };
    }
    constexpr AmpRow levelRow (const wchar_t* name)
    {
        return { knob (0.5f, kLevelText).withName (name), AmpControl::level };
    }
    constexpr AmpRow percentRow (const wchar_t* name, AmpControl control, float defaultValue)
    {
        return { knob (defaultValue, kPercentText).withName (name), control };
    }
    /** A switch, off by default unless told. */
    constexpr AmpRow switchRow (const wchar_t* name, AmpControl control, TextFunction words, float defaultValue = 0.0f)
    {
        return { knob (defaultValue, wordsText (words)).withName (name), control };
    }
} // namespace AmpPanelRows
} // namespace DSPLib
