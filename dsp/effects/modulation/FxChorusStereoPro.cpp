/*
 * Runs each input channel through its own multi-tap delay line and cross-mixes the two wet signals
 * into both outputs. Knob changes arrive in applyParameter, which sets targets on the lines or
 * stores the plain mix values that process reads. Some parameters depend on others, so their cases
 * call applyParameter again for the dependent one.
 */
#include "FxChorusStereoPro.h"

#include "ProChorusLaws.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    // All four delays are set whatever the tap count, so kTaps only has to change the count. At 48
    // kHz they are 144, 240, 480 and 1440 samples.
    constexpr double kTapSeconds[ChorusTapLine::kMaxTaps] = { 0.003, 0.005, 0.010, 0.030 };
} // namespace

FxChorusStereoPro::FxChorusStereoPro() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void FxChorusStereoPro::onSampleRateChanged()
{
    for (ChorusTapLine& line : lines)
    {
        line.clear();
        for (int32_t k = 0; k < ChorusTapLine::kMaxTaps; ++k)
            line.setTapDelay (k, float (kTapSeconds[k] * double (getSampleRate())));
    }
    // Both depths are swings in samples: they follow the rate (the offset re-applies depth B).
    for (int32_t index : { kRateA, kRateB, kDepthA, kDepthOffsetB })
        applyParameter (index, getParameter (index));
}

void FxChorusStereoPro::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kTaps:
            for (ChorusTapLine& line : lines)
                line.setTapCount (ProChorusLaws::tapCount (value));
            break;
        case kShape:
            for (ChorusTapLine& line : lines)
                line.setShape (ProChorusLaws::shape (value));
            break;
        case kPolarity:
            // The thresholds lie halfway between the steps of 0.001. A value of 0.001 fails both
            // tests for line A and passes the one for line B, giving (-,+); 0.002 gives (+,-).
            lines[0].setPolarity (value < 0.0005f || (value >= 0.0015f && value < 0.0025f) ? 1.0f : -1.0f);
            lines[1].setPolarity (value < 0.0015f ? 1.0f : -1.0f);
            break;
        case kDepthOffsetB:
            // Store the offset before depth B is applied again, because that case adds it to the
            // knob's swing. At 48 kHz a value of 0.5 adds 24 samples.
            depthOffsetB = rate * value * 0.001f;
            applyParameter (kDepthB, getParameter (kDepthB));
            break;
        case kRateA:
        case kRateB:
            // The rate depends on the sync switch and the tempo as well as the knob, which is why
            // kSync applies both rates again.
            lines[index == kRateA ? 0 : 1].setRateTarget (ProChorusLaws::rate (value, getParameter (kSync), getTempo()));
            break;
        case kDepthA:
            lines[0].setDepthTarget (ProChorusLaws::depthSamples (value, rate));
            break;
        case kDepthB:
            lines[1].setDepthTarget (ProChorusLaws::depthSamples (value, rate) + depthOffsetB);
            break;
        case kSpread:
            // Maps the knob to line A's share of output 0, from 0.5 (an even blend) to 1 (lines
            // fully apart).
            spread = 0.5f * value + 0.5f;
            break;
        case kMix:
            mix = value;
            break;
        case kSync:
            applyParameter (kRateA, getParameter (kRateA));
            applyParameter (kRateB, getParameter (kRateB));
            break;
        default:
            break;
    }
}

void FxChorusStereoPro::reset()
{
    for (ChorusTapLine& line : lines)
        line.clearSamples();
}

void FxChorusStereoPro::getChannelMode (int32_t* mode)
{
    // A null pointer is accepted and ignored.
    if (mode != nullptr)
        *mode = 2;
}

void FxChorusStereoPro::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        const int32_t count = std::min (part.numChannels, 2);
        if (count < 1)
            return;
        const float rate = getSampleRate();
        const float k = spread;
        // The wet buffers hold one chunk of kModulationChunk samples, so longer blocks are worked
        // through in pieces.
        forEachChunk (part.numSamples, [&] (int32_t offset, int32_t n) {
            const float* in0 = part.in[0] + offset;
            float* out0 = part.out[0] + offset;
            const float* a = wet[0].data();
            const float* b = wet[1].data();
            lines[0].run (in0, wet[0].data(), n, rate);
            if (count == 1)
            {
                // With a single channel line B does not run and the spread has no effect.
                for (int32_t i = 0; i < n; ++i)
                    out0[i] = (1.0f - mix) * in0[i] + mix * a[i];
                return;
            }
            const float* in1 = part.in[1] + offset;
            float* out1 = part.out[1] + offset;
            lines[1].run (in1, wet[1].data(), n, rate);
            // Both wet buffers are complete before this chunk's first output is written. With the
            // spread knob and mix at 0.5, k is 0.75 and output 0 gets 0.375 of A, 0.125 of B and
            // 0.5 of its dry input.
            for (int32_t i = 0; i < n; ++i)
            {
                out0[i] = ((1.0f - k) * b[i] + k * a[i]) * mix + (1.0f - mix) * in0[i];
                out1[i] = ((1.0f - k) * a[i] + k * b[i]) * mix + (1.0f - mix) * in1[i];
            }
        });
    });
}
} // namespace DSPLib
