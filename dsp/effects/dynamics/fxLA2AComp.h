#pragma once

#include "BandCompressor.h"
#include "effects/reverb/SmoothedPeakMeter.h"
#include "framework/FxCommon.h"

#include <atomic>

namespace DSPLib
{
/** "LIVE.LA2A": a leveling amplifier on the band compressor: 10 ms attack and a programme-dependent
    release (60 ms down to half of the last rise, then 2.5 s). One peak-reduction knob lowers the
    threshold (0 to −40 dB) and raises the ratio with it (1 to 3 in COMPRESS, 90 to 100 in LIMIT);
    the gain knob adds up to 20 dB. Meters: the output level offset by −10 dB (id 0) and −4 dB
    (id 2), both −20..+3, and the gain reduction counted upwards from 0 (id 1, 0..100). One
    instance per channel. */
class fxLA2AComp : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kMode,
        kGain,
        kPeakReduction,
        kMeterSource,
        kNumParameters
    };

    enum Meter : int32_t
    {
        kOutputPlus10Meter,
        kReductionMeter,
        kOutputPlus4Meter,
        kNumMeters
    };

    static std::wstring modeText (float x) { return x < 0.5f ? L"COMPRESS" : L"LIMIT"; }
    static std::wstring meterText (float x);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f, wordsText (modeText)), // kMode
        knob (0.0f), // kGain: 0 to +20 dB
        knob (0.5f), // kPeakReduction: −20 dB, ratio 2 at the default
        knob (0.0f, wordsText (meterText)), // kMeterSource: stored for the panel
    };

    fxLA2AComp();
    /** Not while processing: the fixed times and the meter window at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread. */
    void reset() override;

    /** Any thread, lock-free. Reading id 1 moves its smoothed reading 60 % of the way to the
        current gain, so its smoothing advances with the reads. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;

    /** Audio thread (tests). */
    const BandCompressor& getEngine() const { return engine; }

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    void applyPeakReduction (float x);

    BandCompressor engine;
    bool limit = false;
    float peakReduction = 0.5f;
    SmoothedPeakMeter outputMeter;
    std::atomic<float> gainDb { -100.0f };
    std::atomic<float> reductionReading { 0.0f };
};
} // namespace DSPLib
