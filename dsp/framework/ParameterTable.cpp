/*
 * Turns parameter values into display text and holds written values to their row's range.
 */
#include "ParameterTable.h"

#include "FormatText.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
std::wstring parameterText (const ParameterSpec& spec, float value)
{
    const ParameterText& text = spec.text;
    // A words function wins: format, law and unit are then ignored.
    if (text.words != nullptr)
        return text.words (value);
    const float shown = text.law != nullptr ? text.law (value) : value * 10.0f;
    return formatText (text.format, double (shown)) + text.unit;
}

bool holdToRange (const ParameterSpec& spec, float& value)
{
    // Comparisons with NaN are false, so clamp would let it through.
    if (std::isnan (value))
        return false;
    value = std::clamp (value, spec.minimum, spec.maximum);
    return true;
}
} // namespace DSPLib
