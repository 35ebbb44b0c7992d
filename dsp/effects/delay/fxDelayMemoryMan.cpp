/*
 * Runs a mono feedback line whose read position is swung by a cosine, then colours the echoes and
 * adds the dry input. Parameter changes set targets only for time, rate and depth; the sample loop
 * glides towards them, while the gains take effect at once.
 */
#include "fxDelayMemoryMan.h"

#include "framework/KnobTaper.h"

#include <cmath>

namespace DSPLib
{
fxDelayMemoryMan::fxDelayMemoryMan() : SyncedDelay (kParameters, oneTimeTiming (kTime, kSync))
{
    echo.glide.k = 0.01f;
    echo.glide.epsilon = 0.0001f;
    applyDefaults();
    onSampleRateChanged();
    // The echoes start at the shortest time and glide to the set one; the modulation fades in.
    echo.glide.current = float (0.001 * double (getSampleRate()));
}

void fxDelayMemoryMan::onSampleRateChanged()
{
    echo.clear();
    voicing.design (VintageEq::Voicing::standard, getSampleRate());
    applyAllParameters();
}

void fxDelayMemoryMan::reset()
{
    echo.clear();
    voicing.reset();
}

float fxDelayMemoryMan::targetFor (int32_t, float value)
{
    const double seconds = linearTimeSeconds (value, 0.999f, 0.001f);
    // Reserves the widest swing, not the depth now set, so the depth knob can move without the
    // time target being worked out again.
    return boundedTarget (seconds * double (getSampleRate()), widestDepth());
}

void fxDelayMemoryMan::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kEchoLevel: echoLevel = value; break;
        case kInputGain: inputGain = std::pow (10.0f, (30.0f * value - 15.0f) / 20.0f); break;
        case kFeedback: feedback = value; break;
        case kRate: targetRate = 9.9f * KnobTaper::defaultLaw (value) + 0.1f; break;
        // Measured in samples, 96 at full depth and 48000 Hz, so a rate change has to apply it
        // again.
        case kDepth: targetDepth = widestDepth() * value; break;
        case kTime: echo.glide.target = targetFor (index, value); break;
        case kSync: reapplyTimes(); break;
        default: break;
    }
}

void fxDelayMemoryMan::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** input, float** output, int32_t n) {
        const float fs = getSampleRate();
        const float* x = input[0];
        float* y = output[0];
        for (int32_t i = 0; i < n; ++i)
        {
            // Rate closes 1 % of its gap per sample and depth 0.05 %, so depth settles twenty
            // times more slowly.
            smoothedRate += (targetRate - smoothedRate) * 0.01f;
            smoothedDepth += (targetDepth - smoothedDepth) * 0.0005f;
            // The phase is the counter times the rate: at 2 Hz and 48000 Hz the counter restarts
            // after 24000 samples.
            const int32_t k0 = phaseCounter++;
            const float modulation = std::cos (smoothedRate * 6.2831855f * float (k0) / fs) * smoothedDepth;
            // One period done: the cosine's argument stays within one turn.
            if (float (phaseCounter) * smoothedRate >= fs)
                phaseCounter = 0;
            y[i] = echo.step (inputGain * x[i], feedback, 0.0f, modulation) * echoLevel;
        }
        voicing.process (y, y, n);
        // The dry signal joins after the voicing and without the input gain; x must still hold the
        // input here.
        for (int32_t i = 0; i < n; ++i)
            y[i] += x[i];
    });
}
} // namespace DSPLib
