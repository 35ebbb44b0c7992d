/*
 * Formats switch and corner knob values as text and builds the parameter rows that display them.
 */
#pragma once

#include "SwitchedCorners.h"

#include "framework/FormatText.h"
#include "framework/ParameterTable.h"

#include <string>

namespace DSPLib
{
/** Texts and rows the clipping stages share. */
namespace StageTexts
{
    // Exactly 0.5 reads as OFF.
    inline std::wstring onOff (float v) { return v > 0.5f ? L"ON" : L"OFF"; }
    // The text comes from the knob law itself, so it does not show the Nyquist limit that
    // SwitchedCorners applies when it designs the filter.
    inline std::wstring highpassText (float v) { return formatText (L"%1.0fHz", double (SwitchedCorners::highpassHz (v))); }
    inline std::wstring lowpassText (float v) { return formatText (L"%1.0fHz", double (SwitchedCorners::lowpassHz (v))); }

    inline constexpr ParameterSpec switchRow (float defaultValue) { return knob (defaultValue, wordsText (onOff)); }
    inline constexpr ParameterSpec highpassRow (float defaultValue) { return knob (defaultValue, wordsText (highpassText)); }
    inline constexpr ParameterSpec lowpassRow (float defaultValue) { return knob (defaultValue, wordsText (lowpassText)); }
} // namespace StageTexts
} // namespace DSPLib
