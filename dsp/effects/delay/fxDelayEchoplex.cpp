/*
 * Renders one or two channels of tape echo and mixes them with the dry input. Each slice from the
 * clock draws new flutter when due, then renderEchoes drives one channel at a time through gain,
 * tape, feedback line, shelves and voicing. The output buffers hold echoes alone until the final
 * mix, where spread shares them between the sides. Gains and the flutter generator are common to
 * both channels, while memories and filter states are separate.
 */
#include "fxDelayEchoplex.h"

#include "framework/KnobTaper.h"
#include "framework/SampleRate.h"

#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kFlutterLowest = 8.82f;
    // Also the headroom that targetFor keeps free beyond the target, so a wider flutter range must
    // raise both together.
    constexpr float kFlutterHighest = 22.05f;
} // namespace

fxDelayEchoplex::fxDelayEchoplex() : SyncedDelay (kParameters, oneTimeTiming (kTime, kSync))
{
    for (Channel& channel : channels)
    {
        channel.echo.glide.k = 0.001f;
        channel.echo.glide.epsilon = 0.00001f;
        // Scratch for one grid step: renderEchoes writes count samples into it, so a slice from
        // the clock must not be longer than this.
        channel.work.resize (ControlGrid::kVoicingStep);
    }
    flutter.setRange (kFlutterLowest, kFlutterHighest);
    applyDefaults();
    onSampleRateChanged();
}

void fxDelayEchoplex::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 2;
}

void fxDelayEchoplex::onSampleRateChanged()
{
    const float rate = getSampleRate();
    for (Channel& channel : channels)
    {
        channel.echo.clear();
        channel.tape.design (rate);
        channel.voicing.design (VintageEq::Voicing::standard, rate);
        channel.loopLowpass.setLowpassFreq (belowNyquist (3000.0f, rate), rate);
    }
    // Comes last and finishes the design: the two shelves and the glide targets depend on the rate
    // but are set only in applyParameter.
    applyAllParameters();
}

void fxDelayEchoplex::reset()
{
    for (Channel& channel : channels)
    {
        channel.echo.clear();
        channel.loopLowpass.reset();
        channel.highTone.reset();
        channel.lowTone.reset();
        channel.voicing.reset();
        channel.tape.reset();
    }
}

float fxDelayEchoplex::targetFor (int32_t, float value)
{
    // Halfway up the taper the free time is 0.62 × 0.5 + 0.08 = 0.39 s, or about 18720 samples at
    // 48000 Hz.
    const double seconds = isSynced() ? double (noteSeconds (value)) : double (0.62f * KnobTaper::defaultLaw (value) + 0.08f);
    return boundedTarget (seconds * double (getSampleRate()), kFlutterHighest);
}

void fxDelayEchoplex::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        // The knob is linear in decibels: 0 gives -15 dB (gain 0.178), 0.5 gives 0 dB (gain 1) and
        // 1 gives +15 dB (gain 5.62).
        case kInputGain: inputGain = std::pow (10.0f, (30.0f * value - 15.0f) / 20.0f); break;
        case kFeedback: feedback = 0.85f * value; break;
        case kEchoLevel: echoLevel = value; break;
        case kTime:
            for (Channel& channel : channels)
                channel.echo.glide.target = targetFor (index, value);
            break;
        case kHighTone:
            // A knob at 0.5 gives 0 dB and leaves the echoes flat; 0.75 gives +5 dB.
            for (Channel& channel : channels)
                channel.highTone.setLowShelf (20.0f * value - 10.0f, belowNyquist (2500.0f, rate), 0.7f, rate);
            break;
        case kLowTone:
            for (Channel& channel : channels)
                channel.lowTone.setLowShelf (20.0f * value - 10.0f, belowNyquist (150.0f, rate), 0.7f, rate);
            break;
        case kSpread: spread = value; break;
        // Nothing is kept for the switch itself; targetFor reads its stored value when the time is
        // applied again.
        case kSync: reapplyTimes(); break;
        default: break;
    }
}

void fxDelayEchoplex::process (ProcessBlock& block)
{
    processBlockWithPower (block, [this] (const ProcessBlock& part) { processBody (part); });
}

void fxDelayEchoplex::renderEchoes (Channel& channel, const float* in, float* out, int32_t count)
{
    float* tape = channel.work.getData();
    // The gain comes before the tape curve, so it sets how hard the tape saturates as well as the
    // echo level; the dry signal does not pass through it.
    for (int32_t i = 0; i < count; ++i)
        tape[i] = in[i] * inputGain;
    channel.tape.process (tape, tape, count);
    for (int32_t i = 0; i < count; ++i)
    {
        out[i] = channel.echo.step (tape[i], feedback, channel.flutterOffset) * echoLevel;
        // Only the fed-back echo is darkened; the output takes the plain read.
        channel.echo.last = channel.loopLowpass.lowpassSample (channel.echo.last);
    }
    // These run after the feedback loop, so they colour each repeat once instead of building up
    // with every pass.
    channel.highTone.process (out, out, uint32_t (count));
    channel.lowTone.process (out, out, uint32_t (count));
    channel.voicing.process (out, out, count);
}

void fxDelayEchoplex::processBody (const ProcessBlock& block)
{
    if (block.numChannels < 1)
        return;
    const bool stereo = block.numChannels > 1;
    clock.run (
        block.numSamples,
        [&] {
            // Both channels draw in turn from one generator, so their flutter differs, and a
            // seeded mono run uses up the sequence at half the stereo pace.
            channels[0].flutterOffset = flutter.draw();
            if (stereo)
                channels[1].flutterOffset = flutter.draw();
        },
        [&] (int32_t offset, int32_t count) {
            const float* inL = block.in[0] + offset;
            float* outL = block.out[0] + offset;
            renderEchoes (channels[0], inL, outL, count);
            if (! stereo)
            {
                for (int32_t i = 0; i < count; ++i)
                    outL[i] += inL[i];
                return;
            }
            const float* inR = block.in[1] + offset;
            float* outR = block.out[1] + offset;
            renderEchoes (channels[1], inR, outR, count);
            for (int32_t i = 0; i < count; ++i)
            {
                // Both echoes are copied first because outL[i] is overwritten before the right
                // output is worked out.
                const float eL = outL[i];
                const float eR = outR[i];
                // One side's echo moves across while the other stays whole. At 0.25 the left gets
                // eL + 0.5·eR and the right keeps 0.5·eR; at 0.75 the left keeps 0.5·eL and the
                // right gets eR + 0.5·eL. Both branches agree at 0.5, so the sweep has no jump
                // there.
                if (spread <= 0.5f)
                {
                    outL[i] = inL[i] + eL + eR * (0.5f - spread) * 2.0f;
                    outR[i] = inR[i] + eR * 2.0f * spread;
                }
                else
                {
                    outL[i] = inL[i] + eL * (1.0f - spread) * 2.0f;
                    outR[i] = inR[i] + eR + eL * (spread - 0.5f) * 2.0f;
                }
            }
        });
}
} // namespace DSPLib
