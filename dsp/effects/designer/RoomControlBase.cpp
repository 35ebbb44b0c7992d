#include "RoomControlBase.h"

#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    // The room stage places the shared taps in time, so its reflections keep their spacing at every rate.
    constexpr std::array<float, RoomControlBase::kNumTaps> kTapSeconds { 0.003379f, 0.011723f, 0.01068f, 0.00322f, 0.000975f, 0.002358f };

    // How much of the tap output recirculates into the ring.
    constexpr double kTapFeedback = 0.3;
    constexpr float kTapLevel = 0.999f;
    constexpr float kReverbLevel = 0.7f;
    constexpr float kCoreWet = 0.7f;

    // Input darkening, tap darkening and the tone knob's shelf: {gain dB, Hz, slope}.
    constexpr float kInputShelfDb = -9.5f, kInputShelfHz = 2300.0f, kInputShelfSlope = 4.0f;
    constexpr float kTapShelfDb = -12.5f, kTapShelfHz = 1500.0f, kTapShelfSlope = 2.0f;
    constexpr float kToneShelfHz = 1170.0f, kToneShelfSlope = 4.0f;
} // namespace

RoomControlBase::RoomControlBase (const RoomDesign& roomDesign) : FxCommon (kParameters), design (roomDesign)
{
    core.setWet (kCoreWet);
    onSampleRateChanged();
    applyDefaults();
}

void RoomControlBase::reset()
{
    tapLine.clear();
    core.reset();
    tapShelf.reset();
    for (auto& channel : channels)
    {
        channel.inputShelf.reset();
        channel.toneShelf.reset();
    }
}

void RoomControlBase::onSampleRateChanged()
{
    const float rate = getSampleRate();
    tapLine.clear();
    core.setBufferLengths (static_cast<int32_t> (rate));
    for (auto& channel : channels)
        channel.inputShelf.setHighShelf (kInputShelfDb, kInputShelfHz, kInputShelfSlope, rate);
    tapShelf.setHighShelf (kTapShelfDb, kTapShelfHz, kTapShelfSlope, rate);
    // Above about 170 kHz the longest tap would outgrow the ring; the line holds it at the ring's length.
    EarlyReflectionLine::Delays delays = EarlyReflectionLine::kFixedDelays;
    for (int k = 0; k < kNumTaps && design.tapsInTime; ++k)
        delays[size_t (k)] = static_cast<int32_t> (rate * kTapSeconds[size_t (k)]);
    tapLine.setDelays (delays);
    applyAllParameters();
}

void RoomControlBase::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kRoomSize: core.setRoomSize (float (design.roomSizeLow + design.roomSizeSpan * double (value))); break;
        case kDamping: core.setDamp (float (design.dampingOffset + design.dampingSpan * (1.0 - double (value)))); break;
        case kTone:
            for (auto& channel : channels)
                channel.toneShelf.setHighShelf (float (30.0 * double (value) - 15.0), kToneShelfHz, kToneShelfSlope, getSampleRate());
            break;
        case kMix: mix = value; break;
        default: break;
    }
}

void RoomControlBase::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& block) {
        if (block.numChannels < 1 || block.numChannels > kMaxChannels)
        {
            // No layout but mono and stereo reaches a room stage; anything else passes unchanged.
            for (int32_t c = 0; c < block.numChannels; ++c)
                if (block.in[c] != block.out[c])
                    std::memmove (block.out[c], block.in[c], sizeof (float) * size_t (std::max (block.numSamples, 0)));
            return;
        }
        for (int32_t offset = 0; offset < block.numSamples; offset += kChunkSize)
            processChunk (block, offset, std::min (kChunkSize, block.numSamples - offset));
    });
}

void RoomControlBase::processChunk (const ProcessBlock& block, int32_t offset, int32_t numSamples)
{
    const int32_t numChannels = block.numChannels;
    const auto n = static_cast<uint32_t> (numSamples);
    float* shelved[kMaxChannels] = {};
    float* out[kMaxChannels] = {};
    for (int32_t c = 0; c < numChannels; ++c)
    {
        Channel& channel = channels[size_t (c)];
        const float* in = block.in[c] + offset;
        // Taken before anything is written, since the output may be the input.
        std::copy (in, in + numSamples, channel.dry.begin());
        channel.inputShelf.process (in, channel.shelved.data(), n);
        shelved[c] = channel.shelved.data();
        out[c] = block.out[c] + offset;
    }

    if (numChannels == 2)
        tapLine.processMean (shelved[0], shelved[1], taps.data(), numSamples, kTapFeedback);
    else
        tapLine.process (shelved[0], taps.data(), numSamples, kTapFeedback);
    tapShelf.process (taps.data(), taps.data(), n);
    core.processReplace (shelved, out, numChannels, numSamples);

    for (int32_t c = 0; c < numChannels; ++c)
    {
        Channel& channel = channels[size_t (c)];
        for (int32_t i = 0; i < numSamples; ++i)
            out[c][i] = out[c][i] * kReverbLevel + taps[size_t (i)] * kTapLevel;
        channel.toneShelf.process (out[c], out[c], n);
        // Each output keeps its own channel's dry signal.
        for (int32_t i = 0; i < numSamples; ++i)
            out[c][i] = mix * out[c][i] + channel.dry[size_t (i)];
    }
}
} // namespace DSPLib
