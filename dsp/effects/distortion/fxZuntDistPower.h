#pragma once

#include "effects/dynamics/PeakFollower.h"
#include "framework/FxCommon.h"

#include <atomic>
#include <string>

namespace DSPLib
{
/** "ZD.Power": the supply of a designed distortion pedal as a feed-forward peak compressor. A
    lower voltage lowers the threshold range (18 V: 0 .. −15 dB down to 6 V: −30 .. −45 dB) and
    raises the make-up gain (up to +15 dB); the sag knob places the threshold in that range. Stepped
    attack, release and ratio (1:1 to 8:1) and an output of ±15 dB follow. Output level and the
    threshold's slope glide per sample (coefficient 0.01), so the output fades in at the start.
    readData id 0 gives the meter: 1.0 while the level is at or above the threshold (also at 1:1),
    else 0. Mono (one instance per channel). */
class fxZuntDistPower : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kVoltage,
        kAttack,
        kRelease,
        kRatio,
        kSag,
        kOutput,
        kNumParameters
    };

    enum DataId : int32_t
    {
        kMeter
    };

private:
    static std::wstring voltageText (float v);
    static std::wstring speedText (float v);
    static std::wstring ratioText (float v);

public:
    /** Voltage choices are sent as n × 0.001 (6, 9, 12, 18 V). */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.003f, wordsText (voltageText)), knob (0.5f, wordsText (speedText)), knob (0.5f, wordsText (speedText)),
        knob (0.4f, wordsText (ratioText)),     knob (0.5f),                         knob (0.5f),
    };

    fxZuntDistPower();

    /** Not while processing: attack and release coefficients at the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing): envelope, gain and glides back to their start. */
    void reset() override;

    /** Any thread, lock-free: the meter as a 4-byte float for id 0 into a destination of at least
        4 bytes. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override { return id == kMeter ? int32_t (sizeof (float)) : 0; }

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** The knob's step: 0 (slow) below 0.3, 1 (mid) below 0.8, else 2 (fast). */
    static int32_t speedStep (float v);

    void applyVoltage();
    void applySag();

    // Applied values (audio thread).
    float thresholdHighDb = 0.0f;
    float thresholdLowDb = -15.0f;
    float makeUp = 1.0f;
    float thresholdDb = -7.5f;
    float ratio = 2.0f;
    float outputTarget = 1.0f;

    // Signal state (audio thread).
    PeakFollower follower;
    float thresholdGlide = 0.0f;
    float outputGlide = 0.0f;

    std::atomic<float> meter { 0.0f };
};
} // namespace DSPLib
