/*
 * Turns the input into echoes of one gliding delay time, shapes those echoes with a high shelf and
 * adds the untouched input last. Parameter changes only set targets, gains and shelf coefficients;
 * the audio loop then picks them up sample by sample.
 */
#include "FxDelayBasic.h"

#include "framework/FormatText.h"
#include "framework/SampleRate.h"

namespace DSPLib
{
FxDelayBasic::FxDelayBasic() : SyncedDelay (kParameters, oneTimeTiming (kTime, kSync))
{
    // The glide covers 1 % of the remaining way per sample, so about 37 % of it is left after 100
    // samples.
    echo.glide.k = 0.01f;
    echo.glide.epsilon = 0.0001f;
    applyDefaults();
    onSampleRateChanged();
}

void FxDelayBasic::onSampleRateChanged()
{
    echo.line.restart();
    echo.last = 0.0f;
    echo.glide.current = 0.0f;
    applyAllParameters();
}

void FxDelayBasic::reset()
{
    echo.clear();
    tone.reset();
}

float FxDelayBasic::targetFor (int32_t, float value)
{
    // A free time of 0.6 gives 0.6 × 0.999 + 0.001 = 0.6004 s, or 26477.64 samples at 44.1 kHz.
    const double seconds = linearTimeSeconds (value, 0.999f, 0.001f);
    return boundedTarget (seconds * double (getSampleRate()));
}

std::wstring FxDelayBasic::timeText (int32_t index, float value)
{
    if (timeTextShowsNote())
        return notes.getNoteName (value);
    // Converted back from the bounded target, so the text shows the time after bounding.
    const double ms = double (targetFor (index, value)) / double (getSampleRate()) * 1000.0;
    return formatText (ms < 10.0 ? L"%1.2fms" : (ms < 100.0 ? L"%1.1fms" : L"%1.0fms"), ms);
}

void FxDelayBasic::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kTime: echo.glide.target = targetFor (index, value); break;
        case kFeedback: feedback = value; break;
        case kEchoLevel: echoLevel = value; break;
        case kTone: tone.setHighShelf ((value - 1.0f) * 18.0f, belowNyquist (1500.0f, getSampleRate()), 1.0f, getSampleRate()); break;
        // The switch changes what the stored time value means, so its target must be computed
        // again.
        case kSync: reapplyTimes(); break;
        default: break;
    }
}

void FxDelayBasic::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** input, float** output, int32_t n) {
        const float* x = input[0];
        float* y = output[0];
        for (int32_t i = 0; i < n; ++i)
            y[i] = echo.step (x[i], feedback) * echoLevel;
        tone.process (y, y, uint32_t (n));
        for (int32_t i = 0; i < n; ++i)
            y[i] += x[i];
    });
}
} // namespace DSPLib
