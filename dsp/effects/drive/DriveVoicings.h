#pragma once

#include "framework/SplitterTable.h"

namespace DSPLib
{
/** The tone voicing most drive pedals sweep with their tone knob: from a dark, low-cut tone
    (crossovers 60 and 2990 Hz) through a flat-ish middle to a mid-scooped, treble-only top. Built
    into a table at the pedal's own rate (buildSplitterTable). */
inline constexpr SplitterVoicings kStandardToneVoicing { {
    { 0.23403224f, 0.26203224f, 0.26203224f, 60.0f, 2990.0f },
    { 0.2518923f, 0.2798923f, 0.2798923f, 310.0f, 3010.0f },
    { 0.23925775f, 0.35125774f, 0.35125774f, 300.0f, 3000.0f },
    { 0.24821143f, 0.6822114f, 0.5842114f, 1110.0f, 2040.0f },
    { 0.24753717f, 0.0f, 1.0f, 830.0f, 1530.0f },
} };

/** The fuzz pedals' tone: bass-heavy at 0, a scooped middle, treble at 1. */
inline constexpr SplitterVoicings kMuffToneVoicing { {
    { 0.6863945f, 0.4763945f, 0.014f, 510.0f, 1240.0f },
    { 1.0f, 0.19727708f, 0.4982418f, 660.0f, 4030.0f },
    { 0.3742981f, 0.10829809f, 0.5002981f, 540.0f, 3360.0f },
    { 0.25658426f, 0.08858426f, 0.8165842f, 500.0f, 3200.0f },
    { 0.14054161f, 0.00054162f, 1.0f, 620.0f, 2460.0f },
} };
} // namespace DSPLib
