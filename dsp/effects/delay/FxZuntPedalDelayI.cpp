/*
 * Runs one of several delay algorithms, chosen by the mode, over a shared set of parameters.
 * Digital and Analog use one line per channel, Reverse reads such lines backward after a pitch
 * shifter, Stereo and Pingpong use a second pair of lines, and Tape and Multi-tap feed a mono
 * signal to separate heads. Parameter writes store gains and targets that the block loops pick up.
 * The last echoes are kept as feedback state shared by the line modes, so a change of mode resets
 * everything before the new one runs.
 */
#include "FxZuntPedalDelayI.h"

#include "framework/FormatText.h"
#include "framework/KnobTaper.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    DelayTiming pedalDelayTiming()
    {
        DelayTiming timing;
        timing.syncIndex = FxZuntPedalDelayI::kSync;
        // Time A and time B both follow the one sync switch.
        timing.timeIndexes = { { FxZuntPedalDelayI::kTimeA, FxZuntPedalDelayI::kTimeB } };
        return timing;
    }

    /** The deepest modulation, in seconds: room a time keeps below the end of the memory. */
    constexpr float kDepthSeconds = 0.002f;

    /** The heads' times, a·v + b milliseconds. */
    constexpr std::array<float, FxZuntPedalDelayI::kNumHeads> kHeadSpanMs { { 108.0f, 206.0f, 300.0f, 390.0f } };
    constexpr std::array<float, FxZuntPedalDelayI::kNumHeads> kHeadShortestMs { { 69.0f, 131.0f, 189.0f, 243.0f } };

    /** Which of heads 1 to 3 (bits 0 to 2) each Tape selection sums. */
    constexpr std::array<uint32_t, 7> kTapeSelections { { 0b001, 0b010, 0b100, 0b101, 0b011, 0b110, 0b111 } };

    /** Multi-tap's wow, in samples, whatever the wow-range knob says. */
    constexpr float kMultiTapWowLowest = 8.82f;
    // The wow ends at 8.82 + 13.23 = 22.05 samples. Tape gets the same range with its wow-range
    // knob at 0.5.
    constexpr float kMultiTapWowSpan = 13.23f;
    /** The Reverse shifters' settings, and the pitches they reach (half a semitone either way). */
    PitchShifter::Settings reverseShifting()
    {
        PitchShifter::Settings settings;
        settings.antiAliasFilter = true;
        settings.quickSeek = true;
        settings.sequenceMs = 50;
        settings.seekWindowMs = 25;
        settings.overlapMs = 10;
        return settings;
    }
    constexpr double kReverseOctavesReach = 0.5 / 12.0;
    double reverseOctaves (float value)
    {
        // The knob's centre leaves the pitch alone, and 0.75 raises it by 0.25 / 12 octave, a
        // quarter of a semitone. The ends match the reach given to the shifters when they are
        // prepared.
        return double (value - 0.5f) / 12.0;
    }

    /** Tape and Multi-tap add the heads at half level. */
    constexpr float kHeadsScale = 0.5f;
} // namespace

int32_t FxZuntPedalDelayI::modeFor (float value)
{
    // The modes sit at multiples of one sixth. Rounding keeps a product that falls just short of a
    // whole number in its own mode, and 0.58 gives 3.48, hence mode 3.
    return int32_t (std::round (6.0f * value));
}

int32_t FxZuntPedalDelayI::headSelectionFor (float value)
{
    // Cuts off the fraction: 0.0045 gives selection 4, shown as "Mode: 5", which is heads 1 and 2.
    return int32_t (1000.0f * value);
}

std::wstring FxZuntPedalDelayI::modeText (float value)
{
    static const wchar_t* const names[kNumModes] { L"Digital", L"Analog", L"Reverse", L"Stereo",
                                                   L"Pingpong", L"Tape", L"Multi-tap" };
    const int32_t m = modeFor (value);
    // A number outside the table gets a word instead of an index past its end. The parameter write
    // clamps such a number to the nearest mode.
    return m >= 0 && m < kNumModes ? names[m] : L"Undefine";
}

std::wstring FxZuntPedalDelayI::panText (float value)
{
    const int32_t left = int32_t ((0.5f - value) * 100.0f);
    const int32_t right = int32_t ((value - 0.5f) * 100.0f);
    // Both numbers are cut towards zero, so anything less than one percent off centre reads as 0:
    // 0.495 gives 0.5, then 0. A value of 0.25 reads as 25L.
    if (left == 0 || right == 0)
        return L"0";
    return value < 0.5f ? formatText (L"%dL", left) : formatText (L"%dR", right);
}

std::wstring FxZuntPedalDelayI::headSelectionText (float value)
{
    return formatText (L"Mode: %d", headSelectionFor (value) + 1);
}

FxZuntPedalDelayI::FxZuntPedalDelayI() : SyncedDelay (kParameters, pedalDelayTiming())
{
    mainRead.glide.k = 0.01f;
    mainRead.glide.epsilon = 0.0001f;
    for (auto& read : stereoReads)
    {
        read.glide.k = 0.01f;
        read.glide.epsilon = 0.0001f;
    }
    applyDefaults();
    // The shared tape feedback is what the heads start with; their own rows override it only
    // when written.
    for (int32_t h = 0; h < 3; ++h)
    {
        feedbackSource[size_t (h)] = kTapeFeedback;
        heads[size_t (h)].setFeedback (getParameter (kTapeFeedback));
    }
    onSampleRateChanged();
}

void FxZuntPedalDelayI::getChannelMode (int32_t* channelMode)
{
    if (channelMode != nullptr)
        *channelMode = 2;
}

void FxZuntPedalDelayI::designFilters()
{
    const float rate = getSampleRate();
    for (ChannelFilters& f : filters)
    {
        f.digitalShelf.setHighShelf (-1.8f, belowNyquist (1500.0f, rate), 1.0f, rate);
        f.analogColour[0].setHighpass (0.0f, belowNyquist (100.0f, rate), 1.0f, rate);
        f.analogColour[1].setPeak (-4.05f, belowNyquist (251.0f, rate), 1.0f, rate);
        f.analogColour[2].setPeak (1.92f, belowNyquist (774.0f, rate), 0.38f, rate);
        f.analogColour[3].setLowpass (0.0f, belowNyquist (4000.0f, rate), 1.0f, rate);
        f.damping.setLowpassFreq (belowNyquist (3000.0f, rate), rate);
    }
    // Both tape stages work on the mono sum, so there is one of each and not one per channel.
    tapeHighpass.setHighpassFreq (20.0f, rate);
    tapeSaturation.design (rate);
}

void FxZuntPedalDelayI::onSampleRateChanged()
{
    for (DelayLine& line : mainLines)
        line.restart();
    backward.restart();
    // The shifters are prepared for blocks of at most kChunk frames, which is why the Reverse loop
    // works in chunks.
    for (PitchShifter& shifter : shifters)
        shifter.prepare (getSampleRate(), 1, reverseOctaves (getParameter (kReversePitch)), kChunk, reverseShifting(),
                         { -kReverseOctavesReach, kReverseOctavesReach });
    reset();
    designFilters();
    // Applying all parameters writes the shared tape feedback as well as the heads' own rows, and
    // each write claims the head. The sources are saved here and put back afterwards, so each head
    // keeps the feedback that was written to it last.
    const auto sources = feedbackSource;
    // Depth, head times and delay targets are all held in samples, so they follow the rate only by
    // being applied again.
    applyAllParameters();
    for (size_t h = 0; h < heads.size(); ++h)
    {
        feedbackSource[h] = sources[h];
        heads[h].setFeedback (getParameter (sources[h]));
    }
}

void FxZuntPedalDelayI::reset()
{
    for (DelayLine& line : mainLines)
        line.clear();
    for (DelayLine& line : stereoLines)
        line.clear();
    for (TapeHead& head : heads)
        head.reset();
    // The last echoes are written back on the next frame, so they must go together with the
    // memories.
    wet = {};
    for (ChannelFilters& f : filters)
    {
        f.digitalShelf.reset();
        for (FiltBiQuad& section : f.analogColour)
            section.reset();
        f.damping.reset();
    }
    tapeHighpass.reset();
    tapeSaturation.reset();
    // What the shifters hold would come out after a mode change (and a non-finite input would
    // stay in them).
    for (PitchShifter& shifter : shifters)
        shifter.clear();
}

float FxZuntPedalDelayI::targetFor (int32_t, float value)
{
    // In double: 0.6 gives 81144 samples at 44.1 kHz exactly (in float 81144.0078).
    const double seconds = isSynced() ? double (noteSeconds (value)) : 2.9 * double (value) + 0.1;
    // The room left at the end is the deepest modulation plus one sample, 89.2 samples at 44.1
    // kHz, because the modulation is added to the glided time on each read.
    return boundedTarget (seconds * double (getSampleRate()), kDepthSeconds * getSampleRate() + 1.0f);
}

void FxZuntPedalDelayI::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    // The per-head parameters must stay consecutive from head 1 to head 4, since the difference of
    // the indexes picks the head.
    if (index >= kHead1Time && index <= kHead4Time)
    {
        const size_t h = size_t (index - kHead1Time);
        // At 0.5 head 1 sits at 108 × 0.5 + 69 = 123 ms, about 5424 samples at 44.1 kHz.
        headTimes[h] = (kHeadSpanMs[h] * value + kHeadShortestMs[h]) * 0.001f * rate;
        return;
    }
    if (index >= kHead1Feedback && index <= kHead4Feedback)
    {
        const size_t h = size_t (index - kHead1Feedback);
        heads[h].setFeedback (value);
        // Remembers which row spoke last, so that a rate change can restore this value and not the
        // shared one.
        feedbackSource[h] = index;
        return;
    }
    if (index >= kHead1Off && index <= kHead4Off)
    {
        headOff[size_t (index - kHead1Off)] = value >= 0.5f;
        return;
    }
    switch (index)
    {
        case kMode:
        {
            // Only a new mode clears the lines (8 MB): a preset that writes the same mode again
            // keeps its echoes, and a rate change does not clear them twice.
            const int32_t chosen = std::clamp (modeFor (value), int32_t (0), int32_t (kNumModes - 1));
            if (chosen != mode)
            {
                mode = chosen;
                reset();
            }
            break;
        }
        case kSync: reapplyTimes(); break;
        case kDepth: depthTarget = kDepthSeconds * rate * value; break;
        case kRate: rateTarget = 0.1f + 9.9f * KnobTaper::defaultLaw (value); break;
        case kTimeA:
            mainRead.glide.target = targetFor (index, value);
            // Time A also drives the left line of the stereo modes, so both reads share one
            // target.
            stereoReads[0].glide.target = mainRead.glide.target;
            break;
        case kTimeB: stereoReads[1].glide.target = targetFor (index, value); break;
        case kFeedbackA: feedbackA = value; break;
        case kFeedbackB: feedbackB = value; break;
        case kLevel: levelL = value; break;
        case kLevelR: levelR = value; break;
        case kPan:
            // A balance law: both sides are at full level in the centre and only the far side
            // drops. At 0.75 the left gain is 0.5 and the right stays 1.
            panGainL = value <= 0.5f ? 1.0f : 2.0f * (1.0f - value);
            panGainR = value <= 0.5f ? 2.0f * value : 1.0f;
            break;
        case kReverseShape: reverseShape = value; break;
        case kReversePitch:
            for (PitchShifter& shifter : shifters)
                shifter.setOctaves (reverseOctaves (value));
            break;
        case kHeadSelection: headSelection = headSelectionFor (value); break;
        case kTapeFeedback:
            // Head 4 is left out because Tape does not run it, so its feedback comes from its own
            // row.
            for (int32_t h = 0; h < 3; ++h)
            {
                heads[size_t (h)].setFeedback (value);
                feedbackSource[size_t (h)] = kTapeFeedback;
            }
            break;
        case kWowRange:
            // Samples of 44.1 kHz at every rate, as the tape voicing was made.
            wowLowest = (0.0001f + 0.0002f * value) * 44100.0f;
            wowHighest = (0.0003f + 0.0004f * value) * 44100.0f;
            break;
        default: break;
    }
}

void FxZuntPedalDelayI::process (ProcessBlock& block)
{
    processBlockWithPower (block, [this] (const ProcessBlock& part) { processBody (part); });
}

void FxZuntPedalDelayI::processBody (const ProcessBlock& block)
{
    if (block.numChannels < 1 || block.numSamples <= 0)
        return;
    const bool stereo = block.numChannels > 1;
    switch (mode)
    {
        case kDigital:
        case kAnalog: processMainLine (block, stereo); break;
        case kReverse: processReverse (block, stereo); break;
        case kStereo:
        case kPingpong: processStereoLines (block, stereo); break;
        case kTape:
        case kMultiTap: processHeads (block, stereo); break;
        default: break;
    }
    // Channels past the second pass through unchanged.
    for (int32_t c = 2; c < block.numChannels; ++c)
        std::copy_n (block.in[c], block.numSamples, block.out[c]);
}

void FxZuntPedalDelayI::processMainLine (const ProcessBlock& block, bool stereo)
{
    const float rate = getSampleRate();
    const bool analog = mode == kAnalog;
    const int32_t channels = stereo ? 2 : 1;
    // With one channel the pan is ignored, since a hard right setting would otherwise silence the
    // echo. The main level serves both sides here.
    const std::array<float, 2> echoGain { { stereo ? panGainL * levelL : levelL, panGainR * levelL } };
    for (int32_t i = 0; i < block.numSamples; ++i)
    {
        // The time glides once per frame, outside the channel loops, so both channels read at the
        // same distance.
        mainRead.glideStep();
        // What is written back is the echo of the previous frame, after damping when the mode is
        // Analog.
        for (int32_t c = 0; c < channels; ++c)
            mainLines[size_t (c)].write (feedbackA * wet[size_t (c)] + block.in[c][i]);
        const float lfo = modulation.next (depthTarget, rateTarget, rate);
        for (int32_t c = 0; c < channels; ++c)
        {
            const size_t s = size_t (c);
            wet[s] = mainRead.read (mainLines[s], lfo);
            block.out[c][i] = echoGain[s] * wet[s] + block.in[c][i];
            if (analog)
                wet[s] = filters[s].damping.lowpassSample (wet[s]); // only what is fed back is damped
        }
    }
    // These filters run over the finished output, so they colour the dry signal too. They stay
    // outside the feedback path, so repeats do not pass through them again and again.
    for (int32_t c = 0; c < channels; ++c)
    {
        ChannelFilters& f = filters[size_t (c)];
        float* y = block.out[c];
        const auto n = uint32_t (block.numSamples);
        if (analog)
            for (FiltBiQuad& section : f.analogColour)
                section.process (y, y, n);
        else
            f.digitalShelf.process (y, y, n);
    }
}

void FxZuntPedalDelayI::processReverse (const ProcessBlock& block, bool stereo)
{
    const float rate = getSampleRate();
    const int32_t channels = stereo ? 2 : 1;
    const std::array<float, 2> echoGain { { stereo ? panGainL * levelL : levelL, panGainR * levelL } };
    for (int32_t offset = 0; offset < block.numSamples; offset += kChunk)
    {
        const int32_t n = std::min (kChunk, block.numSamples - offset);
        for (int32_t c = 0; c < channels; ++c)
        {
            float* a = shifted[size_t (c)].data();
            // The shifter works in place, so the input is copied to a buffer of its own first.
            std::copy_n (block.in[c] + offset, n, a);
            // Until the shifter's latency has passed it delivers fewer frames: the rest is silence.
            const int32_t delivered = std::clamp (shifters[size_t (c)].process (a, n), int32_t (0), n);
            std::fill (a + delivered, a + n, 0.0f);
        }
        for (int32_t i = 0; i < n; ++i)
        {
            mainRead.glideStep();
            for (int32_t c = 0; c < channels; ++c)
                mainLines[size_t (c)].write (feedbackA * wet[size_t (c)] + shifted[size_t (c)][size_t (i)]);
            const float lfo = modulation.next (depthTarget, rateTarget, rate);
            // The read positions are worked out once, from the first line, and used for both
            // channels so that their fades and jumps coincide.
            const BackwardRead::Taps taps = backward.step (mainLines[0], mainRead.glide.current + lfo, getFadeLength(), reverseShape);
            for (int32_t c = 0; c < channels; ++c)
            {
                const size_t s = size_t (c);
                wet[s] = BackwardRead::read (mainLines[s], taps);
                // The signal mixed with the echo is the shifted input, not the block's own, so it
                // carries the shifter's pitch and latency.
                block.out[c][offset + i] = echoGain[s] * wet[s] + shifted[s][size_t (i)];
            }
        }
    }
    // Applied to the whole output once the loop is done, so the feedback is not damped in this
    // mode.
    for (int32_t c = 0; c < channels; ++c)
        filters[size_t (c)].damping.processLowpass (block.out[c], block.out[c], uint32_t (block.numSamples));
}

void FxZuntPedalDelayI::processStereoLines (const ProcessBlock& block, bool stereo)
{
    const float rate = getSampleRate();
    const bool crossed = mode == kPingpong;
    const float* inL = block.in[0];
    const float* inR = stereo ? block.in[1] : block.in[0];
    for (int32_t i = 0; i < block.numSamples; ++i)
    {
        stereoReads[0].glideStep();
        stereoReads[1].glideStep();
        // Both feedback values are picked before the reads below replace them, so each line gets
        // the previous frame's echo. In Pingpong line A takes the right echo, still scaled by
        // feedback A.
        const float intoA = crossed ? wet[kRight] : wet[kLeft];
        const float intoB = crossed ? wet[kLeft] : wet[kRight];
        stereoLines[0].write (feedbackA * intoA + inL[i]);
        stereoLines[1].write (feedbackB * intoB + inR[i]);
        const float lfo = modulation.next (depthTarget, rateTarget, rate);
        wet[kLeft] = stereoReads[0].read (stereoLines[0], lfo);
        wet[kRight] = stereoReads[1].read (stereoLines[1], lfo);
        if (stereo)
        {
            block.out[0][i] = wet[kLeft] * levelL + inL[i];
            block.out[1][i] = wet[kRight] * levelR + inR[i];
        }
        else
        {
            // With one channel both echoes are added at the main level, and the right level plays
            // no part.
            block.out[0][i] = (wet[kLeft] + wet[kRight]) * levelL + inL[i];
        }
    }
}

// Folds a chunk to mono, then high-passes and saturates it in place. The chunk must fit the mix
// buffer, so callers pass at most kChunk frames.
void FxZuntPedalDelayI::tapeInput (const ProcessBlock& block, bool stereo, int32_t offset, int32_t n)
{
    const float* inL = block.in[0] + offset;
    if (stereo)
    {
        const float* inR = block.in[1] + offset;
        for (int32_t i = 0; i < n; ++i)
            tapeMix[size_t (i)] = (inL[i] + inR[i]) * 0.5f;
    }
    else
    {
        std::copy_n (inL, n, tapeMix.begin());
    }
    tapeHighpass.processHighpass (tapeMix.data(), tapeMix.data(), uint32_t (n));
    tapeSaturation.process (tapeMix.data(), uint32_t (n));
}

void FxZuntPedalDelayI::processHeads (const ProcessBlock& block, bool stereo)
{
    const float rate = getSampleRate();
    const bool multiTap = mode == kMultiTap;
    // One wow per block: its steps follow the host's blocks, as a tape transport's would.
    if (multiTap)
        wow.setRange (kMultiTapWowLowest, kMultiTapWowLowest + kMultiTapWowSpan);
    else
        wow.setRange (wowLowest, wowHighest);
    const float blockWow = wow.draw();
    uint32_t running = 0;
    if (multiTap)
    {
        // A head switched off is not ticked at all, so it receives no input until it is switched
        // on again.
        for (int32_t h = 0; h < kNumHeads; ++h)
            if (! headOff[size_t (h)])
                running |= 1u << uint32_t (h);
    }
    else
    {
        // Tape ticks these three heads even when the selection leaves some out, so a head chosen
        // later has been fed all along.
        running = 0b111;
    }
    // A selection outside the table plays no head and lets the filtered, saturated input through
    // instead. This test also guards the table lookup below.
    const bool passesInput = ! multiTap && (headSelection < 0 || headSelection >= int32_t (kTapeSelections.size()));
    const uint32_t heard = multiTap ? running : (passesInput ? 0u : kTapeSelections[size_t (headSelection)]);
    // The heads share one wow offset for the block, so they drift together and keep their
    // distances.
    for (int32_t h = 0; h < kNumHeads; ++h)
        heads[size_t (h)].setDelay (headTimes[size_t (h)] + blockWow);

    // Multi-tap ignores the pan and sends the same echo to both sides.
    const float gainL = multiTap ? 1.0f : panGainL;
    const float gainR = multiTap ? 1.0f : panGainR;
    for (int32_t offset = 0; offset < block.numSamples; offset += kChunk)
    {
        const int32_t n = std::min (kChunk, block.numSamples - offset);
        // Reads the whole chunk before any of its output is written, so processing in place does
        // not disturb the heads' input.
        tapeInput (block, stereo, offset, n);
        for (int32_t i = 0; i < n; ++i)
        {
            const float x = tapeMix[size_t (i)];
            float sum = passesInput ? x : 0.0f;
            for (int32_t h = 0; h < kNumHeads; ++h)
            {
                const uint32_t bit = 1u << uint32_t (h);
                if ((running & bit) == 0)
                    continue;
                const float y = heads[size_t (h)].tick (x, depthTarget, rateTarget, rate);
                // Running and being heard are separate: an unheard head has already been ticked
                // above, and only its output is dropped.
                if ((heard & bit) != 0)
                    sum += y;
            }
            const float echo = sum * kHeadsScale;
            const int32_t k = offset + i;
            block.out[0][k] = echo * gainL + block.in[0][k];
            if (stereo)
                block.out[1][k] = echo * gainR + block.in[1][k];
        }
    }
}
} // namespace DSPLib
