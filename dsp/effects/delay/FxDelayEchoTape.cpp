/*
 * Sums the input to one tape signal, meters and colours it, and feeds it to three delay heads
 * whose chosen mix becomes the echo. The clock cuts each block into stretches with one flutter
 * offset each, and the two scratch buffers hold the tape signal and the echoes of one stretch.
 * Time and sync changes both end in headTarget, which gives each head's glide its target, while
 * the display parameters only turn the stored time into text.
 */
#include "FxDelayEchoTape.h"

#include "framework/FormatText.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace DSPLib
{
namespace
{
    /** The widest flutter (at 1.0), in samples. */
    constexpr float kWidestFlutter = (0.0004f + 0.0003f) * 44100.0f;
    constexpr float kMeterWindowSeconds = 0.05f;

    /** Free head times in ms: slope × value + offset. */
    struct HeadLaw
    {
        float slope;
        float offset;
    };
    // Over the knob's travel the heads cover 69 to 177 ms, 131 to 337 ms and 189 to 489 ms.
    constexpr HeadLaw kHeadLaws[FxDelayEchoTape::kHeads] = { { 108.0f, 69.0f }, { 206.0f, 131.0f }, { 300.0f, 189.0f } };

    float decibelGain (float value)
    {
        // 0 gives −15 dB (about 0.18), 0.5 gives exactly 1, and 1 gives +15 dB (about 5.62).
        return std::pow (10.0f, (30.0f * value - 15.0f) / 20.0f);
    }

    /** x in dB with two decimals near 0 dB and one beyond ±10; lowerBandOpen moves −10 itself
        into the two-decimal band. */
    std::wstring decibelText (float x, bool lowerBandOpen)
    {
        const bool farBelow = lowerBandOpen ? x < -10.0f : x <= -10.0f;
        if (farBelow)
            return formatText (L"%1.1fdB", double (x));
        if (x < 0.0f)
            return formatText (L"%1.2fdB", double (x));
        // Zero lands here, so a flat setting reads +0.00dB; exactly 10 falls through to one
        // decimal.
        if (x < 10.0f)
            return formatText (L"+%1.2fdB", double (x));
        return formatText (L"+%1.1fdB", double (x));
    }
} // namespace

FxDelayEchoTape::FxDelayEchoTape()
    : SyncedDelay (kParameters, { SyncConvention::onAtOrBelowHalf, kSync, { { kTime, -1 } }, /* followsTempo */ false })
{
    for (auto& head : heads)
    {
        // A tenth of the basic delay's rate: about 37 % of the way is left after 1000 samples, so
        // time changes bend the pitch for longer.
        head.glide.k = 0.001f;
        head.glide.epsilon = 0.00001f;
    }
    // The audio path fills both buffers from their start for each stretch, so no stretch may be
    // longer than kVoicingStep.
    tapeSignal.resize (ControlGrid::kVoicingStep);
    wet.resize (ControlGrid::kVoicingStep);
    applyDefaults();
    onSampleRateChanged();
}

void FxDelayEchoTape::getChannelMode (int32_t* mode)
{
    if (mode != nullptr)
        *mode = 2;
}

std::wstring FxDelayEchoTape::gainText (float value)
{
    return decibelText (30.0f * value - 15.0f, false);
}

std::wstring FxDelayEchoTape::shelfText (float value)
{
    return decibelText (24.0f * value - 12.0f, true);
}

std::wstring FxDelayEchoTape::placementText (float value)
{
    // Both numbers have the same size and opposite signs, cut towards zero, so a value less than
    // one percent from the centre reads 0. For example, 0.25 gives 25L and 0.75 gives 25R.
    const int left = int ((0.5 - double (value)) * 100.0);
    const int right = int ((double (value) - 0.5) * 100.0);
    if (left == 0 || right == 0)
        return L"0";
    return value < 0.5f ? formatText (L"%dL", left) : formatText (L"%dR", right);
}

std::wstring FxDelayEchoTape::headModeText (float value)
{
    // Cut to a whole number just as applyParameter does, so the text and the heard mode agree; the
    // text counts from 1, so 0.006 reads Mode: 7.
    return formatText (L"Mode: %d", int (value * 1000.0f) + 1);
}

void FxDelayEchoTape::onSampleRateChanged()
{
    reset();
    tape.design (getSampleRate());
    meter.setWindow (kMeterWindowSeconds, getSampleRate());
    applyAllParameters();
}

void FxDelayEchoTape::reset()
{
    tapeSignal.clear();
    wet.clear();
    for (auto& head : heads)
    {
        head.line.restart();
        head.last = 0.0f;
        // The targets stay, so the heads glide out from zero delay to their set times.
        head.glide.current = 0.0f;
    }
    tape.reset();
    bass.reset();
    treble.reset();
}

std::array<float, FxDelayEchoTape::kHeads> FxDelayEchoTape::notePositions (float value)
{
    // Each head a note value twice the previous one, except from the shortest setting.
    const float a = value * 0.5538461538461539f;
    // At 0.1 the positions are about 0.055, 0.132 and 0.363. At 0.75 the line below applies and
    // gives about 0.415, 0.646 and 0.877.
    if (a < 0.07692308f)
        return { a, a + 0.07692308f, a + 0.30769232f };
    const float b = a + 0.23076923f;
    return { a, b, b + 0.23076923f };
}

float FxDelayEchoTape::headTarget (int32_t head, float value)
{
    const double seconds = isSynced() ? double (noteSeconds (notePositions (value)[size_t (head)]))
                                      : double (kHeadLaws[head].slope * value + kHeadLaws[head].offset) / 1000.0;
    // The widest flutter, 30.87 samples, goes into the bound because the heads add the flutter
    // offset on top of this target.
    return boundedTarget (seconds * double (getSampleRate()), kWidestFlutter);
}

float FxDelayEchoTape::targetFor (int32_t, float value)
{
    // The last head has the longest time, so it answers for the whole time parameter.
    return headTarget (kHeads - 1, value);
}

std::wstring FxDelayEchoTape::getParameterText (int32_t index)
{
    if (index < kHead1Display || index > kHead3Display)
        return FxCommon::getParameterText (index);
    // The display parameters' own values are ignored; their texts follow the time knob and the
    // sync switch.
    const int32_t head = index - kHead1Display;
    const float time = getParameter (kTime);
    if (textShowsOn (timing.convention, getParameter (kSync)))
        return notes.getNoteName (notePositions (time)[size_t (head)]);
    return formatText (L"%1.0f", double (kHeadLaws[head].slope * time + kHeadLaws[head].offset));
}

void FxDelayEchoTape::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kInputGain: inputGain = decibelGain (value); break;
        case kPlacement:
            // Only the side away from the echoes is turned down, so the centre leaves both at 1.
            // For example, 0.75 gives left 0.5 and right 1.
            panLeft = value > 0.5f ? (1.0f - value) * 2.0f : 1.0f;
            panRight = value > 0.5f ? 1.0f : 2.0f * value;
            break;
        // At 0.5 the range is 8.82 to 22.05 samples. At 0 it is still 4.41 to 13.23, so the knob
        // narrows the flutter but does not stop it.
        case kFlutter: flutter.setRange ((0.0002f * value + 0.0001f) * 44100.0f, (0.0004f * value + 0.0003f) * 44100.0f); break;
        case kHeadMode: headMode = int32_t (value * 1000.0f); break;
        case kBass: bass.setLowShelf (24.0f * value - 12.0f, belowNyquist (125.0f, getSampleRate()), 4.0f, getSampleRate()); break;
        case kTreble: treble.setHighShelf (24.0f * value - 12.0f, belowNyquist (3500.0f, getSampleRate()), 4.0f, getSampleRate()); break;
        case kOutputGain: outputGain = decibelGain (value); break;
        // The switch changes what the time value means, so all three head targets are set again
        // from the stored time.
        case kSync: applyParameter (kTime, getParameter (kTime)); break;
        case kFeedback: feedback = value; break;
        case kEchoLevel: echoLevel = value; break;
        case kTime:
            for (int32_t head = 0; head < kHeads; ++head)
                heads[size_t (head)].glide.target = headTarget (head, value);
            break;
        default: break;
    }
}

bool FxDelayEchoTape::readData (int32_t id, void* destination, int32_t size)
{
    if (id != kMeterId || destination == nullptr || size < int32_t (sizeof (float)))
        return false;
    const float level = std::min (std::max (meter.getLevelDb(), -20.0f), 3.0f);
    // Copied as bytes, so the destination needs no float alignment.
    std::memcpy (destination, &level, sizeof (float));
    return true;
}

int32_t FxDelayEchoTape::readDataSize (int32_t id)
{
    return id == kMeterId ? int32_t (sizeof (float)) : 0;
}

void FxDelayEchoTape::process (ProcessBlock& block)
{
    processBlockWithPower (block, [this] (const ProcessBlock& part) { processBody (part); });
}

void FxDelayEchoTape::processBody (const ProcessBlock& block)
{
    if (block.numChannels < 1)
        return;
    // With any count other than two, only the first channel is read and written.
    const bool stereo = block.numChannels == 2;
    // One draw serves a whole stretch and all three heads, so they waver together.
    clock.run (
        block.numSamples, [this] { flutterOffset = flutter.draw(); },
        [&] (int32_t offset, int32_t count) {
            const float* inL = block.in[0] + offset;
            const float* inR = stereo ? block.in[1] + offset : nullptr;
            float* t = tapeSignal.getData();
            float* w = wet.getData();
            // Halving the sum keeps two equal channels at the level of one.
            for (int32_t i = 0; i < count; ++i)
                t[i] = stereo ? (inR[i] * inputGain + inL[i] * inputGain) * 0.5f : inL[i] * inputGain;
            // Metered after the input gain and before the tape stage, so the reading shows how
            // hard the tape is driven.
            meter.process (t, count);
            tape.process (t, t, count);
            for (int32_t i = 0; i < count; ++i)
            {
                // Every head steps in every mode, so unheard heads keep recording and gliding and
                // already hold echoes when the mode brings them in.
                const float h1 = heads[0].step (t[i], feedback, flutterOffset);
                const float h2 = heads[1].step (t[i], feedback, flutterOffset);
                const float h3 = heads[2].step (t[i], feedback, flutterOffset);
                float sum;
                switch (headMode)
                {
                    case 0: sum = h1; break;
                    case 1: sum = h2; break;
                    case 2: sum = h3; break;
                    case 3: sum = h1 + h3; break;
                    case 4: sum = h1 + h2; break;
                    case 5: sum = h2 + h3; break;
                    case 6: sum = h1 + h2 + h3; break;
                    default: sum = t[i]; break; // no echo: the tape signal itself
                }
                w[i] = sum * echoLevel;
            }
            bass.process (w, w, uint32_t (count));
            treble.process (w, w, uint32_t (count));
            float* outL = block.out[0] + offset;
            // The dry signal skips the input gain. Each input sample is read before its output is
            // written, so a channel may be processed in place.
            for (int32_t i = 0; i < count; ++i)
                outL[i] = (w[i] * panLeft + inL[i]) * outputGain;
            if (stereo)
            {
                float* outR = block.out[1] + offset;
                for (int32_t i = 0; i < count; ++i)
                    outR[i] = (w[i] * panRight + inR[i]) * outputGain;
            }
        });
}
} // namespace DSPLib
