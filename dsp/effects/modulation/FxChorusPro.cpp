/*
 * Feeds each channel through gain, high-pass and tube curve into its own multi-tap line, then adds
 * the wet signal to the dry one. Only channel 0 has rate and depth targets and glides toward them;
 * channel 1 copies the values it reached, so channel 0 must be rendered first. Taps, shape and
 * polarity are set on both lines alike. The drive and wet buffers are shared scratch space, which
 * works because the channels run one after the other.
 */
#include "FxChorusPro.h"

#include "ProChorusLaws.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr double kTapSeconds[ChorusTapLine::kMaxTaps] = { 0.0021, 0.005, 0.010, 0.030 };
    constexpr float kHighpassHz = 20.0f;
    constexpr int32_t k12AX7 = 0;
} // namespace

FxChorusPro::FxChorusPro() : FxCommon (kParameters)
{
    curve.setTubeType (k12AX7);
    curve.setInputGain (1.0f);
    curve.setInputOffset (0.0f);
    curve.setOutputGain (1.0f);
    onSampleRateChanged();
    applyDefaults();
}

void FxChorusPro::onSampleRateChanged()
{
    for (Channel& channel : channels)
    {
        channel.line.clear();
        // The longest tap, 30 ms, takes 1323 samples at 44.1 kHz and 5760 at 192 kHz, within the
        // 10000-sample line.
        for (int32_t k = 0; k < ChorusTapLine::kMaxTaps; ++k)
            channel.line.setTapDelay (k, float (kTapSeconds[k] * double (getSampleRate())));
        channel.highpass.setHighpassFreq (belowNyquist (kHighpassHz, getSampleRate()), getSampleRate());
    }
    // The swing is in samples: it follows the rate with the LFO rate.
    for (int32_t index : { kRate, kDepth })
        applyParameter (index, getParameter (index));
}

void FxChorusPro::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kTaps:
            for (Channel& channel : channels)
                channel.line.setTapCount (ProChorusLaws::tapCount (value));
            break;
        case kPolarity:
            for (Channel& channel : channels)
                channel.line.setPolarity (value < 0.5f ? 1.0f : -1.0f);
            break;
        case kShape:
            for (Channel& channel : channels)
                channel.line.setShape (ProChorusLaws::shape (value));
            break;
        case kDrive:
            // The knob spans 18 dB from -6 dB: 0 gives a gain of about 0.5, one third gives 1 and
            // full gives about 3.98.
            driveGain = float (std::pow (10.0, (18.0 * double (value) - 6.0) / 20.0));
            break;
        case kRate:
            // Channel 1 needs no target of its own, since process hands it channel 0's current
            // rate and swing.
            channels[0].line.setRateTarget (ProChorusLaws::rate (value, getParameter (kSync), getTempo()));
            break;
        case kDepth:
            channels[0].line.setDepthTarget (ProChorusLaws::depthSamples (value, getSampleRate()));
            break;
        case kMix:
            mix = value;
            break;
        case kSync:
            // The rate target depends on the sync switch as well as the rate knob, so a change of
            // either must derive it again.
            applyParameter (kRate, getParameter (kRate));
            break;
        default:
            break;
    }
}

void FxChorusPro::reset()
{
    for (Channel& channel : channels)
    {
        // Write position, LFO phase and the glided rate and swing are kept; only the sound in the
        // line is dropped.
        channel.line.clearSamples();
        channel.highpass.reset();
    }
}

void FxChorusPro::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 2;
}

void FxChorusPro::driveInto (Channel& channel, const float* in, int32_t n)
{
    // The gain goes into a scratch buffer so that the input stays dry for the final mix.
    for (int32_t i = 0; i < n; ++i)
        drive[size_t (i)] = in[i] * driveGain;
    // Runs before the curve so that DC and very low frequencies in the input do not shift the
    // point at which the curve works.
    channel.highpass.processHighpass (drive.data(), drive.data(), uint32_t (n));
    curve.processPolynomial (drive.data(), drive.data(), uint32_t (n));
}

void FxChorusPro::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        const int32_t count = std::min (part.numChannels, 2);
        const float rate = getSampleRate();
        // The channel loop is outside the chunk loop: channel 0 finishes the whole part before
        // channel 1 starts, so channel 1 holds one rate and swing throughout it.
        for (int32_t c = 0; c < count; ++c)
        {
            Channel& channel = channels[size_t (c)];
            // Channel 1 runs on what channel 0's glides reached at the end of this block.
            if (c == 1)
                channel.line.holdGlidesOf (channels[0].line);
            forEachChunk (part.numSamples, [&] (int32_t offset, int32_t n) {
                const float* in = part.in[c] + offset;
                float* out = part.out[c] + offset;
                driveInto (channel, in, n);
                if (c == 0)
                    channel.line.run (drive.data(), wet.data(), n, rate);
                else
                    channel.line.runHeld (drive.data(), wet.data(), n, rate);
                // The dry signal keeps its full level at any mix. in[i] is read before out[i] is
                // written, so a channel can be processed in place.
                for (int32_t i = 0; i < n; ++i)
                    out[i] = in[i] + mix * wet[size_t (i)];
            });
        }
    });
}
} // namespace DSPLib
