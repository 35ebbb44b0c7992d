/*
 * Runs two channels through four filter sections each. applyParameter splits an index into channel
 * and control, applyControl stores the value and redesigns the sections it affects, and mirror
 * repeats the change on the other channel while the link is on. The values are kept per channel
 * because a section is designed from several controls, though just one changes at a time.
 */
#include "fxManleyPultecEQ.h"

#include "EqBand.h"
#include "effects/designer/BiQuadCascade.h"
#include "framework/FormatText.h"

#include <algorithm>
#include <cstring>

namespace DSPLib
{
namespace
{
    constexpr float kShelfSlope = 0.7f;
    constexpr float kLowBoostDb = 16.0f;
    constexpr float kLowCutDb = -20.0f;
    constexpr float kHighBoostDb = 20.0f;
    constexpr float kHighCutDb = -21.0f;

    /** Bandwidth knob to Q: 0.7 … 2.0. */
    float bandwidthQ (float x) { return 1.3f * x + 0.7f; }

    // First index of each channel, 0 and 9; the link sits between them at 8.
    constexpr int32_t kFirstIndex[2] { fxManleyPultecEQ::kLeft, fxManleyPultecEQ::kRight };
} // namespace

fxManleyPultecEQ::fxManleyPultecEQ() : WholeBlockFx (kParameters)
{
    applyDefaults();
}

std::wstring fxManleyPultecEQ::lowFrequencyText (float x)
{
    return formatText (L"%1.0fHz", double (select (kLowFrequencies, x)));
}

std::wstring fxManleyPultecEQ::highBoostFrequencyText (float x)
{
    return formatText (L"%1.1fkHz", double (select (kHighBoostFrequencies, x) / 1000.0f));
}

std::wstring fxManleyPultecEQ::highCutFrequencyText (float x)
{
    return formatText (L"%1.0fkHz", double (select (kHighCutFrequencies, x) / 1000.0f));
}

std::wstring fxManleyPultecEQ::linkText (float x)
{
    return x >= 0.5f ? L"ON" : L"OFF";
}

void fxManleyPultecEQ::onSampleRateChanged()
{
    applyAllParameters();
}

void fxManleyPultecEQ::reset()
{
    for (Channel& channel : channels)
        for (FiltBiQuad& section : channel.sections)
            section.reset();
}

void fxManleyPultecEQ::applyParameter (int32_t index, float value)
{
    if (index == kLink)
    {
        linked = value > 0.5f;
        // The left channel wins: its eight values overwrite the right's. Switching the link off
        // restores nothing, so the right keeps them.
        if (linked)
            for (int32_t control = 0; control < kControlsPerChannel; ++control)
                mirror (0, control, channels[0].values[size_t (control)]);
        return;
    }
    const int32_t channel = index < kLink ? 0 : 1;
    // Index 12 lies past the link, so it is channel 1, control 12 − 9 = 3, the bandwidth. Index 17
    // would give control 8 and is dropped below, as is a negative index.
    const int32_t control = index - kFirstIndex[channel];
    if (control < 0 || control >= kControlsPerChannel)
        return;
    applyControl (channels[size_t (channel)], control, value);
    if (linked)
        mirror (channel, control, value);
}

void fxManleyPultecEQ::mirror (int32_t channel, int32_t control, float value)
{
    const int32_t twin = 1 - channel;
    storeLinkedValue (kFirstIndex[twin] + control, value);
    // Goes to applyControl and not applyParameter, which would find the link on and mirror back
    // without end.
    applyControl (channels[size_t (twin)], control, value);
}

void fxManleyPultecEQ::applyControl (Channel& channel, int32_t control, float value)
{
    // Stored first, since the design calls below read the channel's values, not the argument.
    channel.values[size_t (control)] = value;
    switch (control)
    {
        case kLowBoost:
        case kLowFrequency:
        case kLowCut: designLow (channel); break;
        case kBandwidth:
        case kHighBoost:
        case kHighBoostFrequency: designHighBoost (channel); break;
        default: designHighCut (channel); break;
    }
}

void fxManleyPultecEQ::designLow (Channel& channel)
{
    // A selector of 0.002 falls below 0.0025 and picks the third entry, 60 Hz; the default 0.5
    // lies past the last step and picks the final entry, 120 Hz.
    const float hz = select (kLowFrequencies, channel.values[kLowFrequency]);
    designBand (channel.sections[0], { BandKind::lowShelf, hz, kShelfSlope }, kLowBoostDb * channel.values[kLowBoost],
                getSampleRate());
    designBand (channel.sections[1], { BandKind::lowShelf, hz, kShelfSlope }, kLowCutDb * channel.values[kLowCut],
                getSampleRate());
}

void fxManleyPultecEQ::designHighBoost (Channel& channel)
{
    const EqBand band { BandKind::peak, select (kHighBoostFrequencies, channel.values[kHighBoostFrequency]),
                        bandwidthQ (channel.values[kBandwidth]) };
    designBand (channel.sections[2], band, kHighBoostDb * channel.values[kHighBoost], getSampleRate());
}

void fxManleyPultecEQ::designHighCut (Channel& channel)
{
    const EqBand band { BandKind::highShelf, select (kHighCutFrequencies, channel.values[kHighCutFrequency]), kShelfSlope };
    designBand (channel.sections[3], band, kHighCutDb * channel.values[kHighCut], getSampleRate());
}

void fxManleyPultecEQ::processWholeBlock (const ProcessBlock& block)
{
    // A negative count would wrap to a huge unsigned length, so it becomes zero.
    const auto n = uint32_t (std::max (block.numSamples, 0));
    for (int32_t c = 0; c < block.numChannels; ++c)
    {
        if (c < 2)
            BiQuadCascade::process (channels[size_t (c)].sections.data(), 4, nullptr, block.in[c], block.out[c], n);
        else if (block.in[c] != block.out[c])
            std::memmove (block.out[c], block.in[c], sizeof (float) * n);
    }
}
} // namespace DSPLib
