/*
 * Multiplies a saturated copy of the input by a cosine carrier whose frequency an LFO sweeps. Each
 * chunk goes through the drive stage into a private buffer, then through modulate, which glides
 * the carrier towards its target and mixes the product with the saturated signal. The text
 * functions use the same frequency laws as the audio.
 */
#include "FxMoogRingModulator.h"

#include "framework/FormatText.h"
#include "framework/KnobTaper.h"

#include <algorithm>

namespace DSPLib
{
namespace
{
    float taper (float v) { return KnobTaper::defaultLaw (v); }

    std::wstring hzText (float hz)
    {
        return formatText (hz < 10.0f ? L"%1.2fHz" : L"%1.1fHz", double (hz));
    }
} // namespace

std::wstring FxMoogRingModulator::shapeText (float value)
{
    return value > 0.5f ? L"Sin" : L"Square";
}

std::wstring FxMoogRingModulator::lfoRateText (float value)
{
    return hzText (lfoRate (value));
}

std::wstring FxMoogRingModulator::rangeText (float value)
{
    return value < 0.5f ? L"LO" : L"HI";
}

float FxMoogRingModulator::lfoRate (float value)
{
    return float (double (taper (value)) * 24.9 + 0.1);
}

float FxMoogRingModulator::carrierFrequency (float value, float rangeValue)
{
    const double v = value;
    const bool low = rangeValue < 0.5f;
    // Each third of the knob is stretched to about 0..1 and tapered within its band. The bands
    // join up: in LO the first ends at 0.6 + 1.9 = 2.5 Hz, where the second starts. A value of 0.5
    // gives c = 0.501, hence 7.70 Hz in LO and about 381 Hz in HI.
    if (v < 0.333)
    {
        const float c = 3.0f * value;
        return low ? float (double (taper (c)) * 1.9 + 0.6) : taper (c) * 90.0f + 30.0f;
    }
    if (v < 0.666)
    {
        const float c = float ((v - 0.333) * 3.0);
        return low ? float (double (taper (c)) * 17.5 + 2.5) : taper (c) * 880.0f + 120.0f;
    }
    const float c = float ((v - 0.666) * 3.0);
    return low ? taper (c) * 60.0f + 20.0f : taper (c) * 3000.0f + 1000.0f;
}

FxMoogRingModulator::FxMoogRingModulator() : FxCommon (kParameters)
{
    drive.design (getSampleRate());
    applyDefaults();
}

void FxMoogRingModulator::onSampleRateChanged()
{
    // Only the drive stage needs a new design; the LFO and carrier are handed the rate with every
    // sample.
    drive.design (getSampleRate());
}

std::wstring FxMoogRingModulator::getParameterText (int32_t index)
{
    if (index != kFrequency)
        return FxCommon::getParameterText (index);
    // The same knob position means different frequencies in LO and HI, so the text needs both
    // stored values.
    const float hz = carrierFrequency (getParameter (kFrequency), getParameter (kRange));
    if (hz < 100.0f)
        return hzText (hz);
    if (hz < 1000.0f)
        return formatText (L"%1.0fHz", double (hz));
    return formatText (L"%1.2fKHz", double (hz / 1000.0f));
}

void FxMoogRingModulator::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kAmount: amount = float (double (value) * 0.4); break;
        case kShape: sineLfo = value > 0.5f; break;
        case kLfoRate: rate = lfoRate (value); break;
        case kDrive: drive.setDrive (value); break;
        case kMix: mix = value; break;
        // Either knob moves the target, so both cases read the two stored values and ignore the
        // argument.
        case kRange:
        case kFrequency: targetFrequency = carrierFrequency (getParameter (kFrequency), getParameter (kRange)); break;
        default: break;
    }
}

void FxMoogRingModulator::modulate (const float* s, float* out, int32_t n, float fs)
{
    for (int32_t i = 0; i < n; ++i)
    {
        float e = lfo.value (LfoShape::cosine, rate, fs);
        // Anything beyond ±0.25 is clipped flat, while 0.1 becomes 0.4, so the edges are steep but
        // not instant.
        if (! sineLfo)
            e = std::clamp (4.0f * e, -1.0f, 1.0f); // squared off: flat tops, steep crossings
        lfo.advance (rate, fs);
        e = amount * e + 1.0f;
        // Closes 1 % of the gap per sample, which smooths knob moves and the LFO's edges alike.
        // From 5 Hz towards 7.70 Hz the first step lands on about 5.027 Hz.
        frequency = float (double (e * targetFrequency - frequency) * 0.01 + double (frequency));
        const float c = carrier.value (LfoShape::cosine, frequency, fs);
        carrier.advance (frequency, fs);
        out[i] = mix * s[i] * c + (1.0f - mix) * s[i];
    }
}

void FxMoogRingModulator::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t n) {
        const float fs = getSampleRate();
        // The input is read-only: the drive stage writes a chunk of its own.
        for (int32_t start = 0; start < n; start += kChunk)
        {
            // The last chunk may be shorter; none exceeds the size of the buffer.
            const int32_t length = std::min (kChunk, n - start);
            drive.process (in[0] + start, shaped.data(), length);
            modulate (shaped.data(), out[0] + start, length, fs);
        }
    });
}
} // namespace DSPLib
