/*
 * Sends the input plus a share of the previous output through a chain of all-pass stages whose
 * common coefficient follows a sine LFO. The chain's output is the whole result, with no separate
 * dry path.
 */
#include "FourStagePhaser.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr double kTwoPi = 6.283185307179586;
    constexpr float kLfoHz = 2.0f;
    constexpr double kBaseCoefficient = -0.6;
    constexpr double kCoefficientDepth = -0.15;
    // The all-pass chain has unit gain, so the loop gain is 0.6 and the feedback stays bounded:
    // the response lies between 1/1.6 and 1/0.4.
    constexpr float kFeedback = 0.6f;
} // namespace

void FourStagePhaser::prepare (float sampleRate)
{
    rate = sampleRate;
    reset();
}

void FourStagePhaser::reset()
{
    stages.fill (Stage {});
    lastOutput = 0.0f;
}

void FourStagePhaser::process (float* samples, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
    {
        float v = samples[i] + lastOutput * kFeedback;
        const int32_t k = phase++;
        // Sweeps between -0.75 and -0.6; a magnitude below 1 keeps each stage stable.
        const double a = kCoefficientDepth * (std::sin (kTwoPi * double (kLfoHz) * double (k) / double (rate)) * 0.5 + 0.5) + kBaseCoefficient;
        if (rate <= float (phase) * kLfoHz)
            phase = 0;
        for (Stage& stage : stages)
        {
            const double y = a * double (v) + stage.previousIn - a * stage.previousOut;
            stage.previousIn = double (v);
            v = float (y);
            stage.previousOut = double (v);
        }
        lastOutput = v;
        samples[i] = v;
    }
}
} // namespace DSPLib
