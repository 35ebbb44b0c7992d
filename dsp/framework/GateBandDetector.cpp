/*
 * Turns corner frequencies in Hz into the smoothing coefficients that step() applies per sample.
 */
#include "GateBandDetector.h"

#include "DspConstants.h"

#include <cmath>
#include <cstdint>

namespace DSPLib
{
namespace
{
    float coefficientFor (double hz, float sampleRate)
    {
        const auto rate = static_cast<int32_t> (sampleRate);
        // A rate that truncates to 0 or less gives 1, which makes the gain jump straight to its
        // target.
        return rate > 0 ? float (1.0 - std::exp (-double (kTwoPiFloat) * hz / double (rate))) : 1.0f;
    }
} // namespace

void GateBandDetector::setCornerFrequency (double hz, float sampleRate)
{
    coefficient = coefficientFor (hz, sampleRate);
    // Once setClosing has run, a new opening corner no longer moves the closing one.
    if (! ownClosing)
        closeCoefficient = coefficient;
}

void GateBandDetector::setClosing (double hz, float floorGain, float sampleRate)
{
    ownClosing = true;
    closeCoefficient = coefficientFor (hz, sampleRate);
    floor = floorGain;
}
} // namespace DSPLib
