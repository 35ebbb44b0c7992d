/*
 * Turns a constant voice record into a working mono echo: the record picks which parameter index
 * drives what, the time range and the optional filters. Parameter changes set the glide target,
 * gains and cutoffs, which the sample loop then reads. Each slice runs the feedback line first,
 * then the voicing and the tone filter, and adds the dry input last.
 */
#include "VintageMonoDelay.h"

#include "framework/KnobTaper.h"
#include "framework/SampleRate.h"

namespace DSPLib
{
VintageMonoDelay::VintageMonoDelay (ParameterTable table, const VintageVoice& vintageVoice)
    : SyncedDelay (table, { vintageVoice.convention, vintageVoice.syncIndex, { { vintageVoice.timeIndex, -1 } } }),
      voice (vintageVoice)
{
    echo.glide.k = 0.001f;
    echo.glide.epsilon = 0.00001f;
    flutter.setRange (voice.flutterLowest, voice.flutterHighest);
    applyDefaults();
    onSampleRateChanged();
    // At 48000 Hz a shortest time of 0.1 s starts the glide at 4800 samples.
    echo.glide.current = voice.startsAtShortest ? float (double (voice.timeShortest) * double (getSampleRate())) : 0.0f;
}

void VintageMonoDelay::onSampleRateChanged()
{
    echo.clear();
    voicing.design (voice.voicing, getSampleRate());
    // One filter serves two roles, in the feedback path here or as the tone control over the
    // echoes, so a voice may set loopLowpass or a toneIndex but not both.
    if (voice.loopLowpass)
        extraFilter.setLowpassFreq (belowNyquist (3000.0f, getSampleRate()), getSampleRate());
    applyAllParameters();
}

void VintageMonoDelay::reset()
{
    echo.clear();
    voicing.reset();
    extraFilter.reset();
}

float VintageMonoDelay::targetFor (int32_t, float value)
{
    const double seconds = isSynced() ? double (noteSeconds (value))
                                      : double (voice.timeSpan * KnobTaper::defaultLaw (value) + voice.timeShortest);
    // The highest flutter offset is kept free as headroom, because flutter moves the read beyond
    // the target.
    return boundedTarget (seconds * double (getSampleRate()), voice.flutterHighest);
}

void VintageMonoDelay::applyParameter (int32_t index, float value)
{
    // A voice without a tone or analog control holds -1 there, which matches no table index, so
    // colourOn then keeps its initial true.
    if (index == voice.timeIndex)
        echo.glide.target = targetFor (index, value);
    else if (index == voice.echoIndex)
        echoLevel = voice.taperedEcho ? KnobTaper::defaultLaw (value) : value;
    else if (index == voice.feedbackIndex)
        feedback = voice.feedbackScale * value;
    else if (index == voice.syncIndex)
        reapplyTimes();
    else if (index == voice.toneIndex)
        extraFilter.setLowpassFreq (belowNyquist (6000.0f * value + 500.0f, getSampleRate()), getSampleRate());
    else if (index == voice.analogIndex)
        colourOn = value > 0.5f;
}

void VintageMonoDelay::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** input, float** output, int32_t n) {
        clock.run (
            n, [this] { flutterOffset = colourOn ? flutter.draw() : 0.0f; },
            [&] (int32_t offset, int32_t count) {
                const float* x = input[0] + offset;
                float* y = output[0] + offset;
                for (int32_t i = 0; i < count; ++i)
                {
                    // The output takes the unfiltered read; the loop low-pass below changes only
                    // the value that is fed back.
                    y[i] = echo.step (x[i], feedback, flutterOffset) * echoLevel;
                    if (voice.loopLowpass)
                        echo.last = extraFilter.lowpassSample (echo.last);
                }
                if (colourOn)
                    voicing.process (y, y, count);
                if (voice.toneIndex >= 0)
                    extraFilter.processLowpass (y, y, uint32_t (count));
                // Needs x still unchanged after y was written, so the two must not share memory
                // here.
                for (int32_t i = 0; i < count; ++i)
                    y[i] += x[i];
            });
    });
}
} // namespace DSPLib
