/*
 * Blends the dry input with a reverb core per channel, for up to two channels. process cuts a
 * block into chunks; processChunk filters each channel into its own scratch, and for stereo then
 * delays the right side and sets width and balance before mixing. Controls arrive through
 * applyParameter, whose preset case reloads both cores and puts five linked controls back to
 * starting values. The selected preset index is shared state: setRanged reads it to scale the
 * input, decay and damping controls, so it has to be current before they are applied.
 */
#include "FxReverbProRack.h"

#include "framework/FormatText.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace DSPLib
{
namespace
{
    // Ends of a linear span: control 0 gives lo, control 1 gives hi.
    struct Range
    {
        float lo, hi;
    };
    /** What a preset sets besides its core values: its name, the rack's early level and the ranges
        of the input, decay and damping controls (in core values). */
    struct PresetFrame
    {
        const wchar_t* name;
        float earlyLevel;
        Range input, decay, damping;
    };
    // Rows share their index with the rows of kCoreValues, so a preset added or moved here has to
    // change there too. The ranges let one knob position mean different core values: decay at 0.5
    // gives 0.3 + 0.5 · 0.5 = 0.55 in the first row and 0.04 + 0.11 · 0.5 = 0.095 in Studio A.
    constexpr PresetFrame kFrames[FxReverbProRack::kNumPresets] {
        { L"Ambient Hall", 0.55f, { 0.0f, 0.5f }, { 0.3f, 0.8f }, { 0.08f, 0.6f } },
        { L"Medium Hall", 0.55f, { 0.0f, 0.5f }, { 0.08f, 0.3f }, { 0.05f, 0.3f } },
        { L"Natural Hall", 0.55f, { 0.0f, 0.5f }, { 0.1f, 0.5f }, { 0.05f, 0.4f } },
        { L"Long Plate", 0.4f, { 0.0f, 0.5f }, { 0.5f, 0.9f }, { 0.1f, 0.6f } },
        { L"Rich Plate", 0.4f, { 0.0f, 0.5f }, { 0.22f, 0.6f }, { 0.05f, 0.4f } },
        { L"Short Plate", 0.4f, { 0.0f, 0.5f }, { 0.07f, 0.3f }, { 0.02f, 0.2f } },
        { L"Studio A", 0.0f, { 0.1875f, 0.8125f }, { 0.04f, 0.15f }, { 0.03f, 0.12f } },
        { L"Studio B", 0.0f, { 0.1875f, 0.8125f }, { 0.055f, 0.2f }, { 0.03f, 0.16f } },
    };

    /** All 31 core values of each preset, in core index order. */
    constexpr float kCoreValues[FxReverbProRack::kNumPresets][FDNReverb::kNumParameters] {
        { 0.65f, 0.55f, 0.25f, 0.0f, 0.18f, 1.0f, 0.11f, 0.0f, 0.18f, 0.74f, 0.082f, 0.51f, 0.0f, 0.096f, 0.096f, 0.38f, 0.47f, 0.37f, 0.6f, 0.2f, 0.51f, 0.0f, 0.56f, 0.38f, 0.6f, 0.7f, 0.13f, 0.73f, 1.0f, 0.25f, 0.5f },
        { 0.65f, 0.55f, 0.28f, 0.0f, 0.18f, 1.0f, 0.17f, 0.0f, 0.18f, 0.74f, 0.082f, 0.51f, 0.0f, 0.1f, 0.1f, 0.38f, 0.22f, 0.37f, 0.8f, 0.2f, 0.51f, 0.0f, 0.164f, 0.38f, 0.51f, 0.12f, 0.06f, 0.7f, 1.0f, 0.25f, 0.5f },
        { 0.7f, 0.55f, 0.0f, 0.0f, 0.18f, 1.0f, 0.18f, 0.0f, 0.18f, 0.74f, 0.82f, 0.51f, 0.0f, 0.1f, 0.1f, 0.38f, 0.22f, 0.37f, 0.67f, 0.2f, 0.5f, 0.0f, 0.16f, 0.38f, 0.44f, 0.25f, 0.12f, 0.7f, 1.0f, 0.25f, 0.5f },
        { 0.63f, 0.4f, 0.07f, 0.0f, 0.18f, 1.0f, 0.11f, 0.0f, 0.18f, 0.74f, 0.082f, 0.51f, 0.0f, 0.095f, 0.095f, 0.74f, 0.36f, 0.37f, 0.67f, 0.26f, 0.56f, 0.28f, 0.56f, 0.38f, 0.78f, 0.81f, 0.16f, 0.62f, 1.0f, 0.25f, 0.5f },
        { 0.63f, 0.4f, 0.2f, 0.0f, 0.18f, 1.0f, 0.11f, 0.0f, 0.18f, 0.74f, 0.08f, 0.51f, 0.0f, 0.095f, 0.096f, 0.74f, 0.38f, 0.37f, 0.67f, 0.26f, 0.56f, 0.28f, 0.56f, 0.38f, 0.78f, 0.31f, 0.08f, 0.65f, 1.0f, 0.25f, 0.5f },
        { 0.63f, 0.4f, 0.2f, 0.0f, 0.18f, 1.0f, 0.11f, 0.0f, 0.18f, 0.74f, 0.082f, 0.51f, 0.0f, 0.095f, 0.095f, 0.74f, 0.38f, 0.37f, 0.67f, 0.26f, 0.56f, 0.28f, 0.56f, 0.38f, 0.78f, 0.11f, 0.04f, 0.65f, 1.0f, 0.25f, 0.5f },
        { 0.66f, 0.0f, 0.4f, 0.0f, 0.18f, 1.0f, 0.18f, 0.0f, 0.18f, 0.74f, 0.12f, 0.5f, 0.0f, 0.068f, 0.095f, 0.38f, 0.34f, 0.38f, 0.6f, 0.2f, 0.5f, 0.0f, 0.45f, 0.38f, 0.52f, 0.04f, 0.02f, 0.68f, 1.0f, 0.25f, 0.5f },
        { 0.66f, 0.0f, 0.3f, 0.0f, 0.18f, 1.0f, 0.18f, 0.0f, 0.18f, 0.74f, 0.12f, 0.5f, 0.0f, 0.07f, 0.095f, 0.38f, 0.34f, 0.39f, 0.67f, 0.2f, 0.5f, 0.0f, 0.45f, 0.38f, 0.56f, 0.055f, 0.03f, 0.68f, 1.0f, 0.25f, 0.5f },
    };

    constexpr float kLowCutHz = 80.0f;
    constexpr float kEqSlope = 0.7f;
    constexpr float kMeterWindowSeconds = 0.05f;
    constexpr float kMeterMinDb = -20.0f;
    constexpr float kMeterMaxDb = 3.0f;
    // Comes to 88 samples at 44.1 kHz and 96 at 48 kHz, the fraction being dropped.
    constexpr float kDecorrelationSeconds = 0.002f;

    float eqGainDb (float x) { return 24.0f * x - 12.0f; }
    float eq1Hz (float x) { return 20.0f + 1980.0f * x; }
    float dbToGain (double db) { return float (std::pow (10.0, db / 20.0)); }
} // namespace

// Positions from 0.8 up have no preset and show as a number instead, so 0.9 reads 9.0.
std::wstring FxReverbProRack::presetWords (float x)
{
    const int p = presetOf (x);
    return p >= 0 && p < kNumPresets ? std::wstring (kFrames[p].name) : formatText (L"%1.1f", double (10.0f * x));
}

// Drops to one decimal from −10 dB down: 0.5 reads -8.00dB, 0.25 reads -12.0dB.
std::wstring FxReverbProRack::lowCutWords (float x)
{
    const float db = 16.0f * x - 16.0f;
    return formatText (db > -10.0f ? L"%1.2fdB" : L"%1.1fdB", double (db));
}

std::wstring FxReverbProRack::preDelayWords (float x)
{
    const float ms = 100.0f * x;
    return formatText (ms < 10.0f ? L"%1.1fms" : L"%1.0fms", double (ms));
}

std::wstring FxReverbProRack::earlyWords (float x)
{
    const float db = 18.0f * x - 9.0f;
    return formatText (db > 0.0f ? L"+%1.1fdB" : L"%1.1fdB", double (db));
}

// The letter names the side that is turned down, matching the gains set under kBalance: 0.75 reads
// R:-6.0dB and 0.25 reads L:-6.0dB. The centre takes the first branch and reads R:0.0dB.
std::wstring FxReverbProRack::balanceWords (float x)
{
    return x >= 0.5f ? formatText (L"R:%.1fdB", double ((1.0f - x) * 24.0f - 12.0f)) : formatText (L"L:%.1fdB", double (24.0f * x - 12.0f));
}

std::wstring FxReverbProRack::eq1FreqWords (float x)
{
    const float hz = eq1Hz (x);
    return formatText (hz < 100.0f ? L"%1.2fHz" : (hz < 1000.0f ? L"%1.1fHz" : L"%1.0fHz"), double (hz));
}

// The plus sign is part of the format, since %f prints none by itself; 0 dB therefore reads
// +0.00dB.
std::wstring FxReverbProRack::eqGainWords (float x)
{
    const float db = eqGainDb (x);
    const wchar_t* format = db <= -10.0f ? L"%1.1fdB" : (db < 0.0f ? L"%1.2fdB" : (db < 10.0f ? L"+%1.2fdB" : L"+%1.1fdB"));
    return formatText (format, double (db));
}

// Virtual calls made during construction resolve to this class's own versions. The first step
// gives the cores their rate and the filters their coefficients before the defaults are applied.
FxReverbProRack::FxReverbProRack() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void FxReverbProRack::reset()
{
    for (FDNReverb& core : cores)
        core.reset();
    for (Channel& channel : channels)
    {
        channel.inputShelf.reset();
        channel.eq1.reset();
        channel.eq2.reset();
    }
    // Only the contents and the write position are cleared; the delay length depends on the rate,
    // not on the audio, and stays.
    decorrelation.fill (0.0f);
    decorrelationWrite = 0;
}

// Shelf coefficients and the delay length in samples hold for one rate only, so both are worked
// out again here, after the cores have moved to the new rate.
void FxReverbProRack::onSampleRateChanged()
{
    const float rate = getSampleRate();
    for (FDNReverb& core : cores)
    {
        core.setSampleRate (rate);
        core.updateSampleRate();
    }
    reset();
    // Held below the line's length so that the read position in processChunk needs at most one
    // wrap.
    decorrelationDelay = std::clamp (static_cast<int32_t> (rate * kDecorrelationSeconds), int32_t (0), kDecorrelationLength - 1);
    meter.setWindow (kMeterWindowSeconds, rate);
    // The preset first, then the user's own values over it.
    for (int32_t index : { kPreset, kLowCut, kEq1Freq, kEq1Gain, kEq2Freq, kEq2Gain, kPreDelay, kEarlyLevel, kPresence, kInput,
                           kDecay, kDamping, kWidth, kBalance, kMix })
        applyParameter (index, getParameter (index));
}

// Expects p within 0 .. kNumPresets − 1, as it indexes both tables unchecked; applyParameter tests
// this. The linked controls go last because they write over core values the table has just loaded:
// late level, both decays, pre-delay and early level.
void FxReverbProRack::loadPreset (int p)
{
    for (FDNReverb& core : cores)
        for (int32_t i = 0; i < FDNReverb::kNumParameters; ++i)
            core.setParameter (i, kCoreValues[p][i]);
    // Set before the loop below, because setRanged finds its range through this index.
    preset = p;
    const PresetFrame& frame = kFrames[p];
    for (const auto& [index, value] : { std::pair<int32_t, float> { kPreDelay, 0.25f }, { kEarlyLevel, frame.earlyLevel },
                                        { kInput, 0.5f }, { kDecay, 0.5f }, { kDamping, 0.5f } })
    {
        // Stored as well as applied, so that the control's own value agrees with what the cores
        // receive.
        storeLinkedValue (index, value);
        applyParameter (index, value);
    }
}

void FxReverbProRack::setRanged (int32_t index, float value)
{
    const PresetFrame& frame = kFrames[preset];
    const Range& range = index == kInput ? frame.input : (index == kDecay ? frame.decay : frame.damping);
    const int32_t coreIndex = index == kInput ? FDNReverb::kLateLevel : (index == kDecay ? FDNReverb::kDecayLow : FDNReverb::kDecayHigh);
    for (FDNReverb& core : cores)
        core.setParameter (coreIndex, range.lo + (range.hi - range.lo) * value);
}

void FxReverbProRack::applyParameter (int32_t index, float value)
{
    const float rate = getSampleRate();
    switch (index)
    {
        case kPreset:
        {
            const int p = presetOf (value);
            // A position without a preset leaves the current one running. Any other position
            // reloads, even when it lands on the same preset: moving from 0.30 to 0.35 gives index
            // 3 both times and still restores the linked controls.
            if (p >= 0 && p < kNumPresets)
                loadPreset (p);
            break;
        }
        case kLowCut:
            for (Channel& channel : channels)
                channel.inputShelf.setLowShelf (16.0f * value - 16.0f, kLowCutHz, 1.0f, rate);
            break;
        case kPreDelay:
        case kEarlyLevel:
        case kPresence:
        {
            const int32_t coreIndex = index == kPreDelay ? FDNReverb::kPreDelay : (index == kEarlyLevel ? FDNReverb::kEarlyLevel : FDNReverb::kPresence);
            for (FDNReverb& core : cores)
                core.setParameter (coreIndex, value);
            break;
        }
        case kInput:
        case kDecay:
        case kDamping: setRanged (index, value); break;
        case kWidth:
            // Mid falls as side rises, by up to 12 dB each. At 0 both gains are 1 and the image is
            // unchanged; at 0.5 they are about 0.50 and 2.0.
            midGain = dbToGain (-12.0 * double (value));
            sideGain = dbToGain (12.0 * double (value));
            break;
        case kBalance:
            // Only one side is ever turned down, by up to 12 dB, while the other stays at 1; at
            // 0.5 both are 1.
            leftGain = value > 0.5f ? 1.0f : dbToGain (24.0 * double (value) - 12.0);
            rightGain = value > 0.5f ? dbToGain ((1.0 - double (value)) * 24.0 - 12.0) : 1.0f;
            break;
        case kEq1Freq:
        case kEq1Gain:
            // One design needs both frequency and gain, so either control reads the two stored
            // values instead of its argument.
            for (Channel& channel : channels)
                channel.eq1.setLowShelf (eqGainDb (getParameter (kEq1Gain)), belowNyquist (eq1Hz (getParameter (kEq1Freq)), rate), kEqSlope, rate);
            break;
        case kEq2Freq:
        case kEq2Gain:
            for (Channel& channel : channels)
                channel.eq2.setLowShelf (eqGainDb (getParameter (kEq2Gain)), belowNyquist (eq2FreqLaw (getParameter (kEq2Freq)), rate), kEqSlope, rate);
            break;
        case kMix: mix = value; break;
        default: break;
    }
}

void FxReverbProRack::process (ProcessBlock& block)
{
    processBlockWithPower (block, [&] (const ProcessBlock& part) {
        // Channels beyond the stereo pair pass through dry. memmove is used because the buffers
        // may overlap.
        for (int32_t c = 2; c < part.numChannels; ++c)
            if (part.in[c] != part.out[c])
                std::memmove (part.out[c], part.in[c], sizeof (float) * size_t (std::max (part.numSamples, 0)));
        if (part.numChannels < 1)
            return;
        // Keeps each piece within the fixed scratch: 1000 samples run as 512 and then 488.
        for (int32_t offset = 0; offset < part.numSamples; offset += kChunkSize)
            processChunk (part, offset, std::min (kChunkSize, part.numSamples - offset));
    });
}

// Needs at least one channel and n no larger than kChunkSize. The wet signal stays in the work
// buffers until the final mix, so output may share memory with input.
void FxReverbProRack::processChunk (const ProcessBlock& block, int32_t offset, int32_t n)
{
    const int32_t used = std::min (block.numChannels, int32_t (2));
    for (int32_t c = 0; c < used; ++c)
    {
        Channel& channel = channels[size_t (c)];
        float* work = channel.work.data();
        channel.inputShelf.processHighPrecision (block.in[c] + offset, work, uint32_t (n));
        cores[size_t (c)].processMono (work, work, n);
        channel.eq1.process (work, work, uint32_t (n));
        channel.eq2.process (work, work, uint32_t (n));
    }
    float* l = channels[0].work.data();
    const float* inL = block.in[0] + offset;
    float* outL = block.out[0] + offset;
    // Mono skips the delay, width and balance, which need a pair.
    if (used < 2)
    {
        for (int32_t i = 0; i < n; ++i)
            outL[i] = (1.0f - mix) * inL[i] + mix * l[i];
    }
    else
    {
        float* r = channels[1].work.data();
        for (int32_t i = 0; i < n; ++i)
        {
            // Written before the read, so a delay of 0 returns the current sample.
            decorrelation[size_t (decorrelationWrite)] = r[i];
            // With the write position at 10 and a delay of 88, the read falls at −78 and wraps to
            // 44022.
            int32_t read = decorrelationWrite - decorrelationDelay;
            if (read < 0)
                read += kDecorrelationLength;
            r[i] = decorrelation[size_t (read)];
            if (++decorrelationWrite == kDecorrelationLength)
                decorrelationWrite = 0;
        }
        const float* inR = block.in[1] + offset;
        float* outR = block.out[1] + offset;
        for (int32_t i = 0; i < n; ++i)
        {
            // The halving makes mid + side return the left sample and mid − side the right one
            // when both gains are 1.
            const float mid = (l[i] + r[i]) * 0.5f * midGain;
            const float side = (l[i] - r[i]) * 0.5f * sideGain;
            const float left = mid + side;
            const float right = mid - side;
            // Both dry samples are read before either output is written, in case the buffers are
            // shared.
            const float dryL = inL[i];
            const float dryR = inR[i];
            // Balance acts on the wet part alone; the dry signal keeps its level.
            outL[i] = mix * left * leftGain + (1.0f - mix) * dryL;
            outR[i] = mix * right * rightGain + (1.0f - mix) * dryR;
        }
    }
    // Measures the first output channel only, after the mix.
    meter.process (outL, n);
}

bool FxReverbProRack::readData (int32_t id, void* destination, int32_t size)
{
    // A refused request leaves the destination untouched.
    if (id != kMeterId || destination == nullptr || size < int32_t (sizeof (float)))
        return false;
    const float level = std::clamp (meter.getLevelDb(), kMeterMinDb, kMeterMaxDb);
    // Copied as bytes, so the destination needs no float alignment.
    std::memcpy (destination, &level, sizeof level);
    return true;
}

int32_t FxReverbProRack::readDataSize (int32_t id)
{
    return id == kMeterId ? int32_t (sizeof (float)) : 0;
}
} // namespace DSPLib
