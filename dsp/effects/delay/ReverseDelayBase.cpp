#include "ReverseDelayBase.h"

#include "framework/SampleRate.h"

#include <cmath>

namespace DSPLib
{
ReverseDelayBase::ReverseDelayBase()
    : SyncedDelay (kParameters, { SyncConvention::onAtOrBelowHalf, kSync, { { kTime, -1 } } })
{
    glide.k = 0.01f;
    glide.epsilon = 0.00001f;
    applyDefaults();
    onSampleRateChanged();
    glide.settle();
}

void ReverseDelayBase::onSampleRateChanged()
{
    line.restart();
    readIndex = 0;
    last = 0.0f;
    crossfading = false;
    applyAllParameters();
}

void ReverseDelayBase::reset()
{
    line.clear();
    last = 0.0f;
    tone.reset();
}

float ReverseDelayBase::targetFor (int32_t, float value)
{
    const double seconds = isSynced() ? double (noteSeconds (value)) : double (0.9f * value + 0.1f);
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
        case kSync: reapplyTimes(); break;
        default: break;
    }
}

float ReverseDelayBase::readBackwards (float d)
{
    // After the write: the newest sample is at distance 0, the delay point at ceil(d).
    const int32_t newest = line.indexBehindNewest (0);
    const int32_t meetingAge = line.boundWhole (int32_t (std::ceil (d)));
    const int32_t readAge = line.wrap (newest - readIndex);
    const int32_t fadeLength = int32_t (getFadeLength());
    if (! crossfading && readAge >= meetingAge)
    {
        if (fadeLength < 1)
        {
            readIndex = newest;
        }
        else
        {
            crossfading = true;
            fadeInIndex = 0;
            fadeOutIndex = fadeLength - 1;
            newSegmentIndex = newest;
        }
    }

    if (! crossfading)
    {
        const float echo = line.at (readIndex);
        readIndex = line.wrap (readIndex - 1);
        return echo;
    }
    // The window is the power fade's ramp, i / L.
    const float fadeIn = float (fadeInIndex) / getFadeLength();
    const float fadeOut = float (fadeOutIndex) / getFadeLength();
    const float echo = fadeIn * line.at (newSegmentIndex) + fadeOut * line.at (readIndex);
    ++fadeInIndex;
    --fadeOutIndex;
    newSegmentIndex = line.wrap (newSegmentIndex - 1);
    readIndex = line.wrap (readIndex - 1);
    if (fadeOutIndex < 0)
    {
        crossfading = false;
        readIndex = newSegmentIndex;
    }
    return echo;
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
            last = readBackwards (d);
            y[i] = x[i] + mix * last;
        }
        tone.processLowpass (y, y, uint32_t (n));
        for (int32_t i = 0; i < n; ++i)
            y[i] += x[i];
    });
}
} // namespace DSPLib
