/*
 * Turns a time knob and a range knob into one delay length in samples and runs the input through a
 * single recirculating line. Parameter writes only move the line's glide target, and the sample
 * loop then adds the echo to the dry input. The time depends on the stored range and sync values,
 * so a change of either recomputes it.
 */
#include "FxDelayMono.h"

namespace DSPLib
{
namespace
{
    /** Each range's {span, shortest} in seconds: time = span × value + shortest. */
    struct Range
    {
        float span;
        float shortest;
    };
    constexpr Range kRanges[] = { { 0.049f, 0.001f }, { 0.15f, 0.05f }, { 0.3f, 0.2f }, { 0.5f, 0.5f } };
} // namespace

FxDelayMono::FxDelayMono() : SyncedDelay (kParameters, oneTimeTiming (kTime, kSync))
{
    echo.glide.k = 0.01f;
    echo.glide.epsilon = 0.0001f;
    applyDefaults();
    // Runs before the glide position is set below, because it clears the line and applies the
    // stored values again.
    onSampleRateChanged();
    // The first echoes glide in from the shortest time of the shortest range.
    echo.glide.current = float (double (kRanges[0].shortest) * double (getSampleRate()));
}

int32_t FxDelayMono::rangeFor (float value)
{
    return value < 0.35f ? 0 : (value < 0.45f ? 1 : (value < 0.65f ? 2 : 3));
}

std::wstring FxDelayMono::rangeText (float value)
{
    return value < 0.31f ? L"50ms" : (value < 0.41f ? L"200ms" : (value < 0.61f ? L"500ms" : L"1s"));
}

void FxDelayMono::onSampleRateChanged()
{
    echo.clear();
    // Targets are counted in samples, so the stored values must be applied again at the new rate.
    applyAllParameters();
}

void FxDelayMono::reset()
{
    echo.clear();
}

float FxDelayMono::targetFor (int32_t, float value)
{
    // The range comes from its stored value, not from the argument. Unsynced, the defaults of 0.6
    // pick range 2: 0.3 × 0.6 + 0.2 = 0.38 s, or 16758 samples at 44.1 kHz.
    const Range& r = kRanges[rangeFor (getParameter (kRange))];
    const double seconds = linearTimeSeconds (value, r.span, r.shortest);
    return boundedTarget (seconds * double (getSampleRate()));
}

void FxDelayMono::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kEchoLevel: echoLevel = value; break;
        case kFeedback: feedback = value; break;
        case kTime: echo.glide.target = targetFor (index, value); break;
        case kRange:
        case kSync: reapplyTimes(); break;
        default: break;
    }
}

void FxDelayMono::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [this] (float** input, float** output, int32_t n) {
        const float* x = input[0];
        float* y = output[0];
        for (int32_t i = 0; i < n; ++i)
            y[i] = echo.step (x[i], feedback) * echoLevel + x[i];
    });
}
} // namespace DSPLib
