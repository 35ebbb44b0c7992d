#pragma once

namespace DSPLib
{
/** 2π and π as the designs use them: rounded to float, so that the frequency-to-angle factor of
    every filter design is the same single-precision value (6.2831855). */
inline constexpr float kTwoPiFloat = 6.2831855f;
inline constexpr float kPiFloat = 3.14159274f;
} // namespace DSPLib
