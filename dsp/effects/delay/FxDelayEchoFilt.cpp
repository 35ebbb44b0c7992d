/*
 * Adds an echo to the input, band-passes the sum and adds the input again. The clock calls
 * advanceSweep at its steps and the audio loop for the stretches between, so the filter's centre
 * stays fixed within a stretch. The sweep window, its length and the sweep position belong
 * together and must change together.
 */
#include "FxDelayEchoFilt.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    /** The window is allocated once, for the highest rate the engine runs. */
    constexpr float kHighestRate = 192000.0f;
} // namespace

FxDelayEchoFilt::FxDelayEchoFilt() : SyncedDelay (kParameters, oneTimeTiming (kTime, kSync))
{
    glide.k = 0.01f;
    glide.epsilon = 0.0001f;
    // Must come before onSampleRateChanged, which caps windowLength at this size and then divides
    // by it.
    window.resize (int32_t (kHighestRate / 100.0f));
    onSampleRateChanged();
    applyDefaults();
    // Starts at the default time, with no glide in from zero.
    glide.settle();
}

int32_t FxDelayEchoFilt::windowLengthFor (float rate)
{
    return std::max (1, int32_t (rate / 100.0f));
}

void FxDelayEchoFilt::onSampleRateChanged()
{
    line.clear();
    last = 0.0f;
    windowLength = std::min (windowLengthFor (getSampleRate()), window.getSize());
    for (int32_t j = 0; j < windowLength; ++j)
        window[j] = float (std::sin (double (float (j) * 3.1415927f / float (windowLength))));
    // A shorter window must not leave the sweep past its end.
    sweepIndex %= windowLength;
    // The player's settings stay: a host that changes its rate must not reset them.
    applyAllParameters();
}

void FxDelayEchoFilt::reset()
{
    // Only the sound is dropped; the glide and the sweep position carry on from where they were.
    line.clear();
    last = 0.0f;
    bandpass.reset();
}

float FxDelayEchoFilt::targetFor (int32_t, float value)
{
    const double seconds = linearTimeSeconds (value, 0.9f, 0.1f);
    return boundedTarget (seconds * double (getSampleRate()));
}

void FxDelayEchoFilt::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kTime: glide.target = targetFor (index, value); break;
        case kFeedback: feedback = value; break;
        case kMix: mix = value; break;
        // The default 0.5 gives 3600 Hz, so the centre runs from 500 Hz at step 0 to about 3600 Hz
        // halfway through the window and back.
        case kSweepTop: sweepTop = 5800.0f * value + 700.0f; break;
        case kSync: reapplyTimes(); break;
        default: break;
    }
}

void FxDelayEchoFilt::advanceSweep()
{
    const float centre = (sweepTop - 500.0f) * window[sweepIndex] + 500.0f;
    if (++sweepIndex >= windowLength)
        sweepIndex = 0;
    bandpass.setBandpass (0.0f, belowNyquist (centre, getSampleRate()), 2.0f, getSampleRate());
}

void FxDelayEchoFilt::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** input, float** output, int32_t n) {
        clock.run (
            n, [this] { advanceSweep(); },
            [&] (int32_t offset, int32_t count) {
                const float* x = input[0] + offset;
                float* y = output[0] + offset;
                for (int32_t i = 0; i < count; ++i)
                {
                    const float d = glide.step();
                    line.write (x[i] + feedback * last);
                    // Rounded up to a whole distance: 100.2 reads 101 samples behind the sample
                    // just written. The result feeds the next write, so each further repeat comes
                    // one sample later than that distance.
                    last = line.readWhole (int32_t (std::ceil (d)));
                    y[i] = x[i] + mix * last;
                }
                bandpass.processHighPrecision (y, y, uint32_t (count));
                for (int32_t i = 0; i < count; ++i)
                    y[i] += x[i];
            });
    });
}
} // namespace DSPLib
