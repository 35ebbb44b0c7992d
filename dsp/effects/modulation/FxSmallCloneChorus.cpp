/*
 * Runs a two-line chorus engine at settings fixed in the constructor and doubles its output. The
 * two knobs reach the engine through applyParameter: one rate drives both lines at a ratio of ten
 * to one, and one switch-like depth sets the same swing on both. A sample rate change hands the
 * new rate to the engine first, then sets the tap delays and applies both knobs again.
 */
#include "FxSmallCloneChorus.h"

#include "framework/KnobTaper.h"
#include "framework/TraceSink.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    constexpr float kOutputGain = 2.0f;
    /** Share of the full 2 ms swing at the Low setting. */
    constexpr double kLowDepth = 0.4;
} // namespace

std::wstring FxSmallCloneChorus::depthText (float value)
{
    return value > 0.5f ? L"High" : L"Low";
}

FxSmallCloneChorus::FxSmallCloneChorus() : FxCommon (kParameters)
{
    engine.setTapCount (0, 2);
    engine.setTapCount (1, 2);
    engine.setWidth (0.4f);
    engine.setPan (0, 0.6f);
    engine.setPan (1, 0.4f);
    engine.setMix (0.9f);
    onSampleRateChanged();
    applyDefaults();
    traceSetParameter (kTrace, TraceWhen::everyCall);
    // The defaults count as calls of the setter: their lines are in the log of every new pedal.
    for (int32_t index = 0; index < kNumParameters; ++index)
        TraceSink::instance().write (kTrace, index, double (getParameter (index)));
}

void FxSmallCloneChorus::designTaps()
{
    engine.setTapDelaySeconds (0, 0, 0.022);
    engine.setTapDelaySeconds (0, 1, 0.024);
    engine.setTapDelaySeconds (1, 0, 0.012);
    engine.setTapDelaySeconds (1, 1, 0.014);
}

void FxSmallCloneChorus::onSampleRateChanged()
{
    engine.setSampleRate (getSampleRate());
    designTaps();
    applyParameter (kRate, getParameter (kRate));
    // The depth is held in samples, so the stored knob has to be applied again to keep the same
    // swing in time.
    applyParameter (kDepth, getParameter (kDepth));
}

void FxSmallCloneChorus::applyParameter (int32_t index, float value)
{
    if (index == kRate)
    {
        const float taper = float (KnobTaper::type1Law (double (value)));
        const float hz = float (double (taper) * 4.9 + 0.1);
        engine.setRate (0, hz);
        engine.setRate (1, float (double (hz) * 0.1));
    }
    else if (index == kDepth)
    {
        const float full = ChorusEngine::kDepthScale * getSampleRate();
        // A two-way switch, not a continuous depth: at 48 kHz the swing is 96 samples for High and
        // 38.4 for Low. Exactly 0.5 counts as Low, as in depthText.
        const float swing = value > 0.5f ? full : float (double (full) * kLowDepth);
        engine.setDepthSamples (0, swing);
        engine.setDepthSamples (1, swing);
    }
}

void FxSmallCloneChorus::reset()
{
    engine.clear();
}

void FxSmallCloneChorus::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 2;
}

void FxSmallCloneChorus::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        // At most two channels are handled; the gain loop uses the same count, so it touches only
        // channels the engine was asked to write.
        const int32_t count = std::min (part.numChannels, 2);
        engine.process (part.in, part.out, part.numSamples, count);
        for (int32_t c = 0; c < count; ++c)
            for (int32_t i = 0; i < part.numSamples; ++i)
                part.out[c][i] *= kOutputGain;
    });
}
} // namespace DSPLib
