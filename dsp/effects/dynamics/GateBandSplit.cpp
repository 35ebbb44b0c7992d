/*
 * Designs, clears and checks the low-pass pairs behind the gate's two band splits. Both filters of
 * a pair take the same input sample, not one the other's output, and both are designed for the
 * same rate.
 */
#include "GateBandSplit.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kUpperSplitHz = 1000.0f;
    constexpr float kLowerSplitHz = 300.0f;
    constexpr float kBiQuadQ = 0.7f;
} // namespace

void OnePoleBandSplit::design (float sampleRate)
{
    below1000.setLowpassFreq (kUpperSplitHz, sampleRate);
    below300.setLowpassFreq (kLowerSplitHz, sampleRate);
}

void OnePoleBandSplit::reset()
{
    below1000.reset();
    below300.reset();
}

// One test covers both states: an infinity or NaN in either makes the sum non-finite, as opposite
// infinities add up to NaN.
bool OnePoleBandSplit::isFinite() const { return std::isfinite (below1000.getY1() + below300.getY1()); }

void BiQuadBandSplit::design (float sampleRate)
{
    below1000.setLowpass (0.0f, kUpperSplitHz, kBiQuadQ, sampleRate);
    below300.setLowpass (0.0f, kLowerSplitHz, kBiQuadQ, sampleRate);
}

void BiQuadBandSplit::reset()
{
    below1000.reset();
    below300.reset();
}

bool BiQuadBandSplit::isFinite() const
{
    return below1000.isFinite() && below300.isFinite();
}
} // namespace DSPLib
