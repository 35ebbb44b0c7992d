/*
 * Records the input plus the previous reversed echo into one delay line and reads the next echo
 * from it, sample by sample. A time change only moves the glide's target, and the audio loop walks
 * the delay towards it. The tone filter runs on the block after that loop, so it stays outside the
 * feedback path.
 */
#include "ReverseDelayBase.h"

#include "framework/SampleRate.h"

#include <cmath>

namespace DSPLib
{
ReverseDelayBase::ReverseDelayBase()
    : SyncedDelay (kParameters, oneTimeTiming (kTime, kSync))
{
    glide.k = 0.01f;
    glide.epsilon = 0.00001f;
    applyDefaults();
    onSampleRateChanged();
    // Comes last because the target is set only once the parameters have been applied.
    glide.settle();
}

void ReverseDelayBase::onSampleRateChanged()
{
    line.restart();
    backward.restart();
    last = 0.0f;
    applyAllParameters();
}

void ReverseDelayBase::reset()
{
    line.clear();
    // Left standing, the old echo would be recorded into the cleared line by the next sample's
    // feedback.
    last = 0.0f;
    tone.reset();
}

float ReverseDelayBase::targetFor (int32_t, float value)
{
    const double seconds = linearTimeSeconds (value, 0.9f, 0.1f);
    // The fading-out segment reads on past the delay point for one crossfade (two samples a step).
    return boundedTarget (seconds * double (getSampleRate()), 2.0f * getFadeLength() + 2.0f);
}

void ReverseDelayBase::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kMix: mix = value; break;
        case kFeedback: feedback = value; break;
        case kTone: tone.setLowpassFreq (belowNyquist (6000.0f * value + 500.0f, getSampleRate()), getSampleRate()); break;
        case kTime: glide.target = targetFor (index, value); break;
        // The stored time is converted again, since targetFor reads it as seconds or as a note
        // depending on the switch.
        case kSync: reapplyTimes(); break;
        default: break;
    }
}

void ReverseDelayBase::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** input, float** output, int32_t n) {
        const float* x = input[0];
        float* y = output[0];
        for (int32_t i = 0; i < n; ++i)
        {
            const float d = glide.step();
            line.write (x[i] + feedback * last);
            last = BackwardRead::read (line, backward.step (line, d, getFadeLength(), 0.0f));
            y[i] = x[i] + mix * last;
        }
        tone.processLowpass (y, y, uint32_t (n));
        for (int32_t i = 0; i < n; ++i)
            y[i] += x[i];
    });
}
} // namespace DSPLib
