/*
 * Turns knob values into gain, pan and delay settings, then mixes two delayed mono sums into the
 * output sample by sample. applyParameter writes a pair's settings; processWholeBlock reads them
 * along with the delay lines, whose write position it alone advances. A change of sample rate
 * first empties the lines and then works out the delays anew, as they are held in samples.
 */
#include "fxMixer.h"

#include "framework/KnobTaper.h"
#include "framework/SampleRate.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kMaxDelayMs = 3.0f;

    // Pair B's indexes repeat pair A's, three further on.
    int32_t pairOf (int32_t index) { return index / 3; }
    // Index 4 (kPanB) gives pair 1 and setting 1, the value of kPanA, so one switch serves both
    // pairs.
    int32_t settingOf (int32_t index) { return index % 3; }

    /** Level knob to dB: -100.1 dB at 0, about +6 dB at 1. */
    double levelToDb (float value)
    {
        return 106.0 * KnobTaper::type5Law (double (value)) - 100.1;
    }

    float delayToMs (float value) { return kMaxDelayMs * value; }
} // namespace

void fxMixer::Pair::clear()
{
    for (auto& line : lines)
        line.fill (0.0f);
    writeIndex = 0;
}

fxMixer::fxMixer() : WholeBlockFx (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

std::wstring fxMixer::levelText (float x)
{
    const double db = levelToDb (x);
    if (db > 0.0)
        return formatText (L"+%.1fdB", db);
    if (db > -10.0)
        return formatText (L"%.1fdB", db);
    if (db > -99.9)
        return formatText (L"%.0fdB", db);
    return L"-inf";
}

std::wstring fxMixer::panText (float x)
{
    // Truncated from single precision, so 0.3 reads 19L.
    const int left = static_cast<int> ((0.5f - x) * 100.0f);
    const int right = static_cast<int> ((x - 0.5f) * 100.0f);
    if (left != 0 && right != 0)
        return x < 0.5f ? formatText (L"%dL", left) : formatText (L"%dR", right);
    return L"0";
}

float fxMixer::delayMsLaw (float x)
{
    return delayToMs (x);
}

void fxMixer::onSampleRateChanged()
{
    reset();
    applyAllParameters(); // delays in samples follow the rate
}

void fxMixer::reset()
{
    for (auto& pair : pairs)
        pair.clear();
}

void fxMixer::applyParameter (int32_t index, float value)
{
    Pair& pair = pairs[size_t (pairOf (index))];
    switch (settingOf (index))
    {
        case kLevelA:
            pair.gain = float (std::pow (10.0, levelToDb (value) / 20.0));
            break;
        case kPanA:
            pair.pan = value;
            break;
        default:
        {
            // The cast below drops the fraction: value 0.5 at 44.1 kHz is 1.5 ms or 66.15 samples,
            // held as 66.
            const double samples = double (delayToMs (value)) * double (getSampleRate()) * 0.001;
            // The table keeps 0..3 ms (at most 576 samples at 192 kHz); held inside the line all the
            // same, NaN included, since a cast of a number outside int32 is undefined.
            pair.delaySamples = samples > 0.0 ? static_cast<int32_t> (std::min (samples, double (kLineLength - 1))) : 0;
            break;
        }
    }
}

void fxMixer::processWholeBlock (const ProcessBlock& block)
{
    const int32_t channels = block.numChannels;
    const auto input = [&] (int32_t channel, int32_t i) { return channel < channels ? block.in[channel][i] : 0.0f; };
    Pair& a = pairs[0];
    Pair& b = pairs[1];

    for (int32_t i = 0; i < block.numSamples; ++i)
    {
        float mono[2];
        for (int p = 0; p < 2; ++p)
        {
            Pair& pair = pairs[size_t (p)];
            pair.lines[0][size_t (pair.writeIndex)] = input (2 * p, i);
            pair.lines[1][size_t (pair.writeIndex)] = input (2 * p + 1, i);
            // The new input is already in the line, so a delay of 0 reads it straight back. With
            // writeIndex 10 and a delay of 132, -122 wraps to 9878; adding one length is enough
            // because the delay stays below kLineLength.
            int32_t readIndex = pair.writeIndex - pair.delaySamples;
            if (readIndex < 0)
                readIndex += kLineLength;
            mono[p] = pair.lines[0][size_t (readIndex)] + pair.lines[1][size_t (readIndex)];
            pair.writeIndex = pair.writeIndex + 1 == kLineLength ? 0 : pair.writeIndex + 1;
        }
        // Both pairs have read their inputs for this sample by now, so out may share its buffers
        // with in. Equal left and right samples s at centre pan and gain 1 give a mono of 2s, and
        // s on each side.
        block.out[0][i] = a.gain * (1.0f - a.pan) * mono[0] + b.gain * (1.0f - b.pan) * mono[1];
        if (channels > 1)
            block.out[1][i] = a.gain * a.pan * mono[0] + b.gain * b.pan * mono[1];
    }
}
} // namespace DSPLib
