/*
 * Colours one or two channels with a spring-like reverb. Each channel is copied dry and then
 * peaked; the peaked signals feed one shared early-reflection line and the core, and each
 * channel's tail is shelved, joined by the early signal, darkened and added to its dry copy. The
 * fixed filters are designed on a rate change, while the knobs move just the room size, the wet
 * gain and the tone corner. Filter, tap-line and core states carry over from chunk to chunk until
 * reset.
 */
#include "fxFreeverbSpring.h"

#include "framework/SampleRate.h"

namespace DSPLib
{
namespace
{
    // More recirculation than the other tap-line reverbs: a one-channel block feeds its own
    // input, a stereo block the mean of two, which is already a little fuller.
    constexpr double kMonoTapFeedback = 0.35;
    constexpr double kStereoTapFeedback = 0.34;
    constexpr float kDamping = 0.05f;
    constexpr float kWetGain = 2.997f;
    constexpr float kPeakDb = 15.0f, kPeakHz = 3550.0f, kPeakQ = 0.19f;
    constexpr ShelfSetting kHighShelf { -20.0f, 6000.0f, 2.0f };
    constexpr float kLowShelfDb = -6.0f, kLowShelfHz = 1100.0f, kLowShelfSlope = 2.0f;
} // namespace

// The coefficients are all positive and there is no constant term, so the corner rises steadily
// from 500 Hz at 0. They add up to about 0.9988, which gives 5993.5 Hz at 1; the default 0.6 gives
// 0.393 * 5500 + 500, about 2662 Hz.
float fxFreeverbSpring::toneFrequency (float x)
{
    const float x2 = x * x;
    return (0.1445363f * x2 * x2 + 0.16335705f * x2 * x + 0.31467932f * x2 + 0.37623838f * x) * 5500.0f + 500.0f;
}

fxFreeverbSpring::fxFreeverbSpring() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void fxFreeverbSpring::reset()
{
    tapLine.clear();
    core.reset();
    for (Channel& channel : channels)
    {
        channel.inputPeak.reset();
        channel.lowShelf.reset();
        channel.highShelf.reset();
        channel.tone.reset();
    }
}

void fxFreeverbSpring::onSampleRateChanged()
{
    const float rate = getSampleRate();
    tapLine.clear();
    core.setBufferLengths (static_cast<int32_t> (rate));
    reverbkit::loadCore (core, kDamping, kWetGain);
    // No knob drives the peak and the shelves, so they are designed here; the tone filter follows
    // through applyAllParameters.
    for (Channel& channel : channels)
    {
        channel.inputPeak.setPeak (kPeakDb, belowNyquist (kPeakHz, rate), kPeakQ, rate);
        channel.lowShelf.setLowShelf (kLowShelfDb, belowNyquist (kLowShelfHz, rate), kLowShelfSlope, rate);
        kHighShelf.designHighShelf (channel.highShelf, rate);
    }
    applyAllParameters();
}

void fxFreeverbSpring::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        // Maps the knob to 0.8 .. 0.96; the default 0.4 gives 0.864.
        case kDecay: core.setRoomSize (0.8f + 0.16f * value); break;
        case kMix: mixGain = 0.5f * value; break;
        case kTone:
            for (Channel& channel : channels)
                channel.tone.setLowpassFreq (belowNyquist (toneFrequency (value), getSampleRate()), getSampleRate());
            break;
        default: break;
    }
}

void fxFreeverbSpring::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        // There is filter state for two channels, so a wider block is passed through dry instead
        // of being partly processed.
        if (part.numChannels < 1 || part.numChannels > kMaxChannels)
        {
            reverbkit::passThrough (part, 0);
            return;
        }
        reverbkit::forEachChunk (part.numSamples, [&] (int32_t offset, int32_t n) { processChunk (part, offset, n); });
    });
}

void fxFreeverbSpring::processChunk (const ProcessBlock& block, int32_t offset, int32_t n)
{
    const int32_t numChannels = block.numChannels;
    const auto count = static_cast<uint32_t> (n);
    float* peaked[kMaxChannels] = {};
    float* out[kMaxChannels] = {};
    // Both channels' inputs are copied and peaked before the core writes any output, so an output
    // may share memory with an input.
    for (int32_t c = 0; c < numChannels; ++c)
    {
        Channel& channel = channels[size_t (c)];
        const float* in = block.in[c] + offset;
        // The dry signal is the input before the peak, so mix 0 is the input itself.
        std::copy (in, in + n, channel.dry.begin());
        channel.inputPeak.process (in, channel.peaked.data(), count);
        peaked[c] = channel.peaked.data();
        out[c] = block.out[c] + offset;
    }

    // One early signal serves both channels, taken after the peak.
    if (numChannels == 2)
        tapLine.processMean (peaked[0], peaked[1], early.data(), n, kStereoTapFeedback);
    else
        tapLine.process (peaked[0], early.data(), n, kMonoTapFeedback);
    core.processReplace (peaked, out, numChannels, n);

    for (int32_t c = 0; c < numChannels; ++c)
    {
        Channel& channel = channels[size_t (c)];
        float* wet = out[c];
        // The low shelf hears just the tail. The early reflections join after it and keep their
        // lows, while the high shelf and the tone filter darken both.
        channel.lowShelf.process (wet, wet, count);
        for (int32_t i = 0; i < n; ++i)
            wet[i] += early[size_t (i)];
        channel.highShelf.process (wet, wet, count);
        channel.tone.processLowpass (wet, wet, count);
        for (int32_t i = 0; i < n; ++i)
            wet[i] = wet[i] * mixGain + channel.dry[size_t (i)];
    }
}
} // namespace DSPLib
