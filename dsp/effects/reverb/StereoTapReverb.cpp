/*
 * Builds a mono or stereo reverb from a tap line for early reflections and a core for the late
 * tail. process checks the layout and cuts the block into chunks; processChunk shapes both parts,
 * sums them, low-passes the sum and adds the dry signal. loadVoicing and setToneKnob set the gains
 * and filters used there, designed for the current sample rate.
 */
#include "StereoTapReverb.h"

#include "framework/SampleRate.h"

namespace DSPLib
{
namespace
{
    constexpr float kToneQ = 0.7f;
} // namespace

StereoTapReverb::StereoTapReverb (ParameterTable table, TapDelays delays) : FxCommon (table), tapDelays (delays) {}

void StereoTapReverb::reset()
{
    tapLine.clear();
    core.reset();
    earlyShelf.reset();
    for (Channel& channel : channels)
    {
        channel.lateShelf.reset();
        channel.tone.reset();
    }
}

void StereoTapReverb::onSampleRateChanged()
{
    const float rate = getSampleRate();
    tapLine.clear();
    core.setBufferLengths (static_cast<int32_t> (rate));
    // Past about 174 kHz the scaled taps would outgrow the line; it holds them at its length.
    tapLine.setDelays (tapDelays == TapDelays::scaledToRate ? EarlyReflectionLine::delaysScaledTo (rate)
                                                             : EarlyReflectionLine::kFixedDelays);
    // Comes last, so that parameters are applied to a core and tap line already set up for the new
    // rate.
    applyAllParameters();
}

void StereoTapReverb::loadVoicing (const LateVoicing& voicing)
{
    const float rate = getSampleRate();
    earlyGain = voicing.earlyGain;
    lateGain = voicing.lateGain;
    reverbkit::loadCore (core, voicing.damping, voicing.wetGain);
    voicing.earlyShelf.designHighShelf (earlyShelf, rate);
    // The late tail differs per channel and needs a filter memory for each; the early part is a
    // single signal with one shelf.
    for (Channel& channel : channels)
        voicing.lateShelf.designHighShelf (channel.lateShelf, rate);
}

void StereoTapReverb::setToneKnob (float knob)
{
    const float rate = getSampleRate();
    for (Channel& channel : channels)
        channel.tone.setLowpass (0.0f, reverbkit::toneHz (knob, rate), kToneQ, rate);
}

void StereoTapReverb::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        if (part.numChannels < 1 || part.numChannels > kMaxChannels)
        {
            // Only mono and stereo reach these reverbs; anything else passes unchanged.
            reverbkit::passThrough (part, 0);
            return;
        }
        reverbkit::forEachChunk (part.numSamples, [&] (int32_t offset, int32_t n) { processChunk (part, offset, n); });
    });
}

// Relies on process having limited the channels to 1 .. kMaxChannels, which bounds the arrays
// below.
void StereoTapReverb::processChunk (const ProcessBlock& block, int32_t offset, int32_t n)
{
    const int32_t numChannels = block.numChannels;
    const auto count = static_cast<uint32_t> (n);
    float* in[kMaxChannels] = {};
    float* out[kMaxChannels] = {};
    for (int32_t c = 0; c < numChannels; ++c)
    {
        in[c] = block.in[c] + offset;
        out[c] = block.out[c] + offset;
        // Taken before anything is written, since the output may be the input.
        std::copy (in[c], in[c] + n, channels[size_t (c)].dry.begin());
    }

    // The taps have to read the input before the core writes the output, which may be the same
    // memory.
    if (numChannels == 2)
        tapLine.processMean (in[0], in[1], early.data(), n, kTapFeedback);
    else
        tapLine.process (in[0], early.data(), n, kTapFeedback);
    earlyShelf.process (early.data(), early.data(), count);
    core.processReplace (in, out, numChannels, n);

    for (int32_t c = 0; c < numChannels; ++c)
    {
        Channel& channel = channels[size_t (c)];
        float* wet = out[c];
        channel.lateShelf.processHighPrecision (wet, wet, count);
        // Both channels take the same early signal; only the tail differs between them.
        for (int32_t i = 0; i < n; ++i)
            wet[i] = (early[size_t (i)] * earlyGain + lateGain * wet[i]) * wetFactor;
        channel.tone.process (wet, wet, count);
        // Dry is added after the low-pass, so tone colours only the wet part, while the output
        // level scales both.
        for (int32_t i = 0; i < n; ++i)
            wet[i] = (wet[i] + channel.dry[size_t (i)]) * outputLevel;
    }
}
} // namespace DSPLib
