#pragma once

#include "LibCommon.h"

#include <cmath>

namespace DSPLib
{
/** The gain computer of one band of a noise gate: a hard open/closed decision per sample
    (|v| at or above the threshold opens), smoothed by a one-pole towards 0 or 1. The smoothed value
    is the band's gain. It starts closed (0). */
class GateBandDetector : public LibCommon
{
public:
    /** Linear amplitude at which the band opens. */
    void setThreshold (float linear) { threshold = linear; }
    /** Smoothing corner in Hz: coefficient 1 − exp(−2π·f/fs), with fs the owner's sampleRate
        truncated to whole hertz. */
    void setCornerFrequency (double hz, float sampleRate);

    /** One sample: the band's gain after seeing v. */
    float step (float v)
    {
        const float target = threshold > std::fabs (v) ? 0.0f : 1.0f;
        state = (1.0f - coefficient) * state + coefficient * target;
        return state;
    }

    float getThreshold() const { return threshold; }
    float getCoefficient() const { return coefficient; }
    float getGain() const { return state; }

    /** Closed again, as at the start; threshold and coefficient stay. */
    void reset() { state = 0.0f; }

private:
    float threshold = 0.0f;
    float coefficient = 0.0f;
    float state = 0.0f;
};
} // namespace DSPLib
