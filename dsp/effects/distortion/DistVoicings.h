#pragma once

#include "framework/SplitterTable.h"

namespace DSPLib
{
/** The bright, thin-to-full gain voicing of the designer's first clipping stage as tuned at 48 to
    96 kHz; the two-stage preamp pedal sweeps its input character with the same voicing. */
inline constexpr SplitterVoicings kBrightGainVoicing { {
    { 0.0f, 0.0f, 0.0084f, 550.0f, 4200.0f },
    { 0.0096f, 0.0128f, 0.231984f, 2220.0f, 5980.0f },
    { 0.0550424f, 0.0774424f, 0.8f, 360.0f, 4130.0f },
    { 0.31893f, 0.32293f, 1.0f, 80.0f, 1390.0f },
    { 0.667965f, 0.647965f, 1.0f, 660.0f, 1010.0f },
} };

/** The same voicing as tuned for every other rate: a little more of every band. */
inline constexpr SplitterVoicings kGainVoicing { {
    { 0.01f, 0.01f, 0.114f, 550.0f, 4200.0f },
    { 0.012f, 0.016f, 0.289f, 2220.0f, 5980.0f },
    { 0.068803f, 0.096803f, 1.0f, 360.0f, 4130.0f },
    { 0.31893f, 0.32293f, 1.0f, 80.0f, 1390.0f },
    { 0.667965f, 0.647965f, 1.0f, 660.0f, 1010.0f },
} };
} // namespace DSPLib
