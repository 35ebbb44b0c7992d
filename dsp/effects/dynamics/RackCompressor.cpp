/*
 * Converts knob values into gains, times, decibels and one of six ratios, then runs each block
 * through the input gain and the engine. Only the input gain is kept here; the other settings go
 * straight to the engine. The input meter reads ahead of the gain and the output meter behind the
 * engine, and the engine's gain is published through an atomic.
 */
#include "RackCompressor.h"

#include "framework/FormatText.h"

#include <algorithm>
#include <cmath>

namespace DSPLib
{
namespace
{
    constexpr float kMeterWindowSeconds = 0.05f;
    /** The gain meter's floor: silence or a gain of 0 (the fade-in) reads this. */
    constexpr float kGainFloorDb = -100.0f;

    /** The ratio buttons arrive as n × 0.001; the bounds lie half-way between them. */
    int ratioButton (float x)
    {
        constexpr float bounds[] { 0.0005f, 0.0015f, 0.0025f, 0.0035f, 0.0045f };
        // Counts the bounds at or below x, so the result is 0 to 5 and fits both tables: 0.001
        // passes one bound and gives index 1, ratio 4.
        return int (std::upper_bound (std::begin (bounds), std::end (bounds), x, [] (float v, float b) { return v < b; })
                    - std::begin (bounds));
    }

    constexpr float kRatios[] { 1.0f, 4.0f, 8.0f, 12.0f, 20.0f, 50.0f };
    constexpr const wchar_t* kRatioTexts[] { L"1", L"4", L"8", L"12", L"20", L"ALL" };

    float dbFromKnob (float x) { return 30.0f * x - 15.0f; }
} // namespace

std::wstring RackCompressor::ratioText (float x) { return kRatioTexts[ratioButton (x)]; }

std::wstring RackCompressor::thresholdText (float x)
{
    const float v = x * 60.0f - 60.0f;
    // Knob 1 gives exactly 0, which the format below would print without the minus sign of the
    // other readings.
    if (v == 0.0f)
        return L"-0.0dB";
    return formatText (v > -10.0f ? L"%1.1fdB" : L"%1.0fdB", double (v));
}

RackCompressor::RackCompressor (ParameterTable table) : FxCommon (table) { onSampleRateChanged(); }

void RackCompressor::onSampleRateChanged()
{
    engine.setSampleRate (getSampleRate());
    inputMeter.setWindow (kMeterWindowSeconds, getSampleRate());
    outputMeter.setWindow (kMeterWindowSeconds, getSampleRate());
    // Comes last so that the attack and release seconds reach the engine after the new rate.
    applyAllParameters();
}

void RackCompressor::reset()
{
    engine.clear();
    inputMeter.reset();
    outputMeter.reset();
}

void RackCompressor::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kRatio: engine.setRatioValue (kRatios[ratioButton (value)]); break;
        // Knob 0.5 gives 0.5 × 79.8 + 0.2 = 40.1 ms, and 575 ms on the release below.
        case kAttack: engine.setAttackSeconds (((1.0f - value) * 79.8f + 0.2f) / 1000.0f); break;
        case kRelease: engine.setReleaseSeconds (((1.0f - value) * 1050.0f + 50.0f) / 1000.0f); break;
        case kThreshold: engine.setThresholdDb (value * 60.0f - 60.0f); break;
        case kInput: inputGain = std::pow (10.0f, dbFromKnob (value) / 20.0f); break;
        case kOutput: engine.setMakeUpDb (dbFromKnob (value)); break;
        default: break;
    }
}

void RackCompressor::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        inputMeter.process (in[0], numSamples);
        // The input gain goes into the output first and the engine runs there in place: the input
        // stays untouched.
        for (int32_t i = 0; i < numSamples; ++i)
            out[0][i] = in[0][i] * inputGain;
        engine.process (out[0], out[0], uint32_t (numSamples));
        outputMeter.process (out[0], numSamples);
        gainDb.store (std::max (engine.getGainDb(), kGainFloorDb), std::memory_order_relaxed);
    });
}
} // namespace DSPLib
