#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

namespace DSPLib
{
/** Turns a raw parameter value into the number its text shows (dB, Hz, ms...). */
using DisplayLaw = float (*) (float value);

/** Makes the whole text of a value, for parameters that show words (switches, choices). */
using TextFunction = std::wstring (*) (float value);

/** How one parameter's display text is made: formatText (format, law (value)) followed by unit, or
    the text function when the parameter shows words. The default shows value × 10 with one decimal. */
struct ParameterText
{
    const wchar_t* format = L"%1.1f";
    DisplayLaw law = nullptr; ///< null: value × 10
    const wchar_t* unit = L"";
    TextFunction words = nullptr;
};

/** A number text: format of law (value), then unit ("%1.1f", dbLaw, L"dB" reads "-3.5dB"). */
constexpr ParameterText numberText (const wchar_t* format, DisplayLaw law, const wchar_t* unit = L"")
{
    return { format, law, unit, nullptr };
}

/** A text made whole by a function of the value. */
constexpr ParameterText wordsText (TextFunction words)
{
    return { L"", nullptr, L"", words };
}

/** One parameter as data: what it is called, where it starts, the range every write is held to, and
    how its text reads. Each effect declares one table of these next to its parameter enum; the
    table feeds the defaults, the count, the names, the texts and the range check at the
    framework's entry. Indexes never move: stored amps depend on them. */
struct ParameterSpec
{
    /** Shown by getParameterName; null shows the index, as the designer blocks do. */
    const wchar_t* name = nullptr;
    float defaultValue = 0.0f;
    float minimum = 0.0f;
    float maximum = 1.0f;
    ParameterText text {};

    constexpr ParameterSpec withName (const wchar_t* newName) const
    {
        ParameterSpec copy = *this;
        copy.name = newName;
        return copy;
    }

    constexpr ParameterSpec withText (ParameterText newText) const
    {
        ParameterSpec copy = *this;
        copy.text = newText;
        return copy;
    }
};

/** A 0..1 control: knobs, switches compared with 0.5, and choices sent as n × 0.001. */
constexpr ParameterSpec knob (float defaultValue, ParameterText text = {})
{
    return { nullptr, defaultValue, 0.0f, 1.0f, text };
}

/** A control with a range of its own (dB, Hz, Q as plain values). */
constexpr ParameterSpec ranged (float minimum, float maximum, float defaultValue, ParameterText text = {})
{
    return { nullptr, defaultValue, minimum, maximum, text };
}

/** A slot that stores any finite value and means nothing to the DSP. */
constexpr ParameterSpec storedOnly (float defaultValue = 0.0f)
{
    return { nullptr, defaultValue, -std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), {} };
}

/** N rows alike, for classes whose parameters are all of one kind. */
template <std::size_t N>
constexpr std::array<ParameterSpec, N> uniformTable (ParameterSpec row)
{
    std::array<ParameterSpec, N> rows {};
    for (ParameterSpec& each : rows)
        each = row;
    return rows;
}

/** A view of one effect's table: the rows it was declared with, in index order. */
struct ParameterTable
{
    const ParameterSpec* rows = nullptr;
    int32_t count = 0;

    constexpr ParameterTable() = default;
    template <std::size_t N>
    constexpr ParameterTable (const ParameterSpec (&table)[N]) : rows (table), count (int32_t (N))
    {
    }

    template <std::size_t N>
    constexpr ParameterTable (const std::array<ParameterSpec, N>& table) : rows (table.data()), count (int32_t (N))
    {
    }

    constexpr bool contains (int32_t index) const { return index >= 0 && index < count; }
    constexpr const ParameterSpec& operator[] (int32_t index) const { return rows[index]; }
};

/** The number text of a value by its row (the default text rule included). */
std::wstring parameterText (const ParameterSpec& spec, float value);

/** NaN is refused (false); any other value is held to the row's range. */
bool holdToRange (const ParameterSpec& spec, float& value);
} // namespace DSPLib
