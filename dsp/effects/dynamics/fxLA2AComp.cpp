/*
 * Drives the band compressor with fixed attack and two release times, leaving threshold, ratio and
 * make-up to the knobs. Peak reduction sets threshold and ratio together, and the mode chooses the
 * ratio's range. The audio side publishes its gain and output level after each block; readData
 * turns them into meter values on request and keeps its own smoothed reduction reading between
 * calls.
 */
#include "fxLA2AComp.h"

#include <algorithm>
#include <cstring>

namespace DSPLib
{
namespace
{
    constexpr float kAttackSeconds = 0.010f;
    constexpr float kFastReleaseSeconds = 0.060f;
    constexpr float kSlowReleaseSeconds = 2.5f;
    constexpr float kMeterWindowSeconds = 0.05f;
    constexpr float kMeterShare = 0.4f;
    constexpr float kReadingShare = 0.6f;
    /** Floor of the output level and of the gain: a silent window, or the gain of 0 the output
        fades in from, reads this rather than minus infinity (which would stick in the smoothing). */
    constexpr float kFloorDb = -100.0f;
} // namespace

std::wstring fxLA2AComp::meterText (float x)
{
    return x < 0.3f ? L"Output +10" : (x < 0.7f ? L"GR" : L"Output +4");
}

fxLA2AComp::fxLA2AComp() : FxCommon (kParameters)
{
    onSampleRateChanged();
    applyDefaults();
}

void fxLA2AComp::onSampleRateChanged()
{
    engine.setSampleRate (getSampleRate());
    engine.setAttackSeconds (kAttackSeconds);
    engine.setReleaseSeconds (kFastReleaseSeconds);
    engine.setSlowReleaseSeconds (kSlowReleaseSeconds);
    outputMeter.setWindow (kMeterWindowSeconds, getSampleRate(), kMeterShare, kFloorDb);
    applyAllParameters();
}

void fxLA2AComp::reset()
{
    engine.clear();
    outputMeter.reset();
}

void fxLA2AComp::applyPeakReduction (float x)
{
    peakReduction = x;
    // Knob 0 gives 0 dB and knob 1 gives -40 dB. At 0.5 the threshold is -20 dB, with ratio 2 when
    // compressing or 95 when limiting.
    engine.setThresholdDb ((1.0f - x) * 40.0f - 40.0f);
    engine.setRatioValue (limit ? x * 10.0f + 90.0f : x * 2.0f + 1.0f);
}

void fxLA2AComp::applyParameter (int32_t index, float value)
{
    switch (index)
    {
        case kMode:
            // The ratio follows the mode at once, from the stored peak reduction.
            limit = value >= 0.5f;
            applyPeakReduction (peakReduction);
            break;
        case kGain: engine.setMakeUpDb (value * 20.0f); break;
        case kPeakReduction: applyPeakReduction (value); break;
        default: break;
    }
}

void fxLA2AComp::processChannels (float** in, float** out, int32_t numSamples)
{
    processWithPower (in, out, numSamples, 1, [&] (float** in, float** out, int32_t numSamples) {
        engine.process (in[0], out[0], uint32_t (numSamples));
        outputMeter.process (out[0], numSamples);
        gainDb.store (std::max (engine.getGainDb(), kFloorDb), std::memory_order_relaxed);
    });
}

bool fxLA2AComp::readData (int32_t id, void* destination, int32_t size)
{
    // A larger buffer is accepted, but only the first sizeof (float) bytes are written; on refusal
    // the destination stays untouched.
    if (destination == nullptr || size < int32_t (sizeof (float)) || id < 0 || id >= kNumMeters)
        return false;
    float value = 0.0f;
    if (id == kReductionMeter)
    {
        float reading = reductionReading.load (std::memory_order_relaxed);
        // Each call moves the reading 60% of the way to the current gain: from 0 with the gain at
        // -10 dB it goes to -6, then -8.4. The speed of the needle therefore depends on how often
        // this is called.
        reading += (gainDb.load (std::memory_order_relaxed) - reading) * kReadingShare;
        reductionReading.store (reading, std::memory_order_relaxed);
        // Negated so that reduction reads as a positive number, 0 to 100; gain above 0 dB reads 0.
        value = -std::clamp (reading, -100.0f, 0.0f);
    }
    else
    {
        const float offset = id == kOutputPlus10Meter ? 10.0f : 4.0f;
        // An output level of -5 dB reads -15 on the +10 scale and -9 on the +4 scale.
        value = std::clamp (outputMeter.getLevelDb() - offset, -20.0f, 3.0f);
    }
    std::memcpy (destination, &value, sizeof (float));
    return true;
}

int32_t fxLA2AComp::readDataSize (int32_t id) { return id >= 0 && id < kNumMeters ? int32_t (sizeof (float)) : 0; }
} // namespace DSPLib
