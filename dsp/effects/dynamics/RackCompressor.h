#pragma once

#include "BandCompressor.h"
#include "framework/FxCommon.h"
#include "framework/WindowedPeakMeter.h"

#include <atomic>

namespace DSPLib
{
/** Base of the rack compressors: an input gain, the band compressor with ratio buttons (1, 4, 8,
    12, 20 and ALL = 50), reversed attack (80 ms at 0 to 0.2 ms at 1) and release (1100 to 50 ms)
    knobs, a −60..0 dB threshold and an output (make-up) gain, both gains ±15 dB. It meters the raw
    input and the output over 50 ms windows and the gain of the last sample. One instance per
    channel. */
class RackCompressor : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kRatio,
        kAttack,
        kRelease,
        kThreshold,
        kInput,
        kOutput,
        kNumRackParameters
    };

    static std::wstring ratioText (float x);
    static std::wstring thresholdText (float x);
    static float knobStepLaw (float x) { return x * 8.0f + 1.0f; }

    /** The rows every rack compressor has, in index order. */
    static constexpr ParameterSpec kRackRows[kNumRackParameters] {
        knob (0.001f, wordsText (ratioText)), // kRatio: n × 0.001 picks 1, 4, 8, 12, 20, 50
        knob (0.5f, numberText (L"%1.1f", knobStepLaw)), // kAttack
        knob (0.5f, numberText (L"%1.1f", knobStepLaw)), // kRelease
        knob (0.8f, wordsText (thresholdText)), // kThreshold: x × 60 − 60 dB
        knob (0.5f), // kInput: 30x − 15 dB
        knob (0.5f), // kOutput: 30x − 15 dB
    };

    /** Not while processing: times, meter windows and every parameter for the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

    /** Audio thread (tests). */
    const BandCompressor& getEngine() const { return engine; }

protected:
    /** Not while processing; the member then applies its defaults. */
    explicit RackCompressor (ParameterTable table);

    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

    /** Any thread, lock-free: the meters in dB, unclamped. */
    float getInputLevelDb() const { return inputMeter.getLevelDb(); }
    float getOutputLevelDb() const { return outputMeter.getLevelDb(); }
    float getGainDb() const { return gainDb.load (std::memory_order_relaxed); }

private:
    BandCompressor engine { { -60.0f, 60.0f } };
    float inputGain = 1.0f;
    WindowedPeakMeter inputMeter;
    WindowedPeakMeter outputMeter;
    std::atomic<float> gainDb { -100.0f };
};
} // namespace DSPLib
