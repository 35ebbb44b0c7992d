#include "DopplerRotor.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kTwoPi = 6.2831855f;
    /** Rounding headroom of the held delays, in samples: far above any drift the held range hides,
        far below anything audible. */
    constexpr double kHeadroom = 0.05;
} // namespace

DopplerRotor::DopplerRotor() = default;

float DopplerRotor::process (float x, float rate, float sampleRate)
{
    const float ratio = float (double (float (double (kTwoPi) * kRadius) * rate) / kSpeedOfSound);
    phase += kTwoPi * rate / sampleRate;
    if (phase >= kTwoPi)
        phase -= kTwoPi;
    // The delays move from their start by steps far below a float's resolution at 2000 samples
    // (1.2e-4): the moves are summed in double, away from the start value, and held to the swing.
    const double a = double (swing (sampleRate));
    moveA = std::clamp (moveA + double (std::cos (phase) * ratio), -a - kHeadroom, a + kHeadroom);
    moveB = std::clamp (moveB + double (std::sin (phase) * ratio), -kHeadroom, 2.0 * a + kHeadroom);
    delayA = float (double (kStartDelay) + moveA);
    delayB = float (double (kStartDelay) + moveB);
    const float positionA = line.positionFor (delayA), positionB = line.positionFor (delayB);
    // A non-finite input would come back 2000 samples later, past the block the base checks.
    line.write (std::isfinite (x) ? x : 0.0f);
    return line.readAt (positionA) + line.readAt (positionB);
}
} // namespace DSPLib
