#pragma once

#include "LibCommon.h"

#include <cmath>

namespace DSPLib
{
/** The gain computer of one band of a noise gate: a hard open/closed decision per sample
    (|v| at or above the threshold opens), smoothed by a one-pole towards 1 or the floor. The
    smoothed value is the band's gain. It starts closed (0). Unless setClosing gives it a corner and
    floor of its own, it closes with the opening corner towards 0. */
class GateBandDetector : public LibCommon
{
public:
    /** Linear amplitude at which the band opens. */
    void setThreshold (float linear) { threshold = linear; }
    /** Smoothing corner in Hz: coefficient 1 − exp(−2π·f/fs), with fs the owner's sampleRate
        truncated to whole hertz. */
    void setCornerFrequency (double hz, float sampleRate);
    /** Closing with its own corner (same law as the opening one) towards floorGain, from now on. */
    void setClosing (double hz, float floorGain, float sampleRate);

    /** One sample: the band's gain after seeing v. */
    float step (float v)
    {
        const bool open = ! (threshold > std::fabs (v));
        const float target = open ? 1.0f : floor;
        const float c = open ? coefficient : closeCoefficient;
        state = (1.0f - c) * state + c * target;
        return state;
    }

    float getThreshold() const { return threshold; }
    float getCoefficient() const { return coefficient; }
    float getCloseCoefficient() const { return closeCoefficient; }
    float getFloor() const { return floor; }
    float getGain() const { return state; }

    /** Closed again, as at the start; threshold and coefficient stay. */
    void reset() { state = 0.0f; }

private:
    float threshold = 0.0f;
    float coefficient = 0.0f;
    float closeCoefficient = 0.0f;
    float floor = 0.0f;
    bool ownClosing = false;
    float state = 0.0f;
};
} // namespace DSPLib
