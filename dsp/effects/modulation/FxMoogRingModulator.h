#pragma once

#include "ModulationLfo.h"
#include "SaturatingDriveStage.h"

#include "framework/FxCommon.h"

#include <array>
#include <string>

namespace DSPLib
{
/** "LIVE.MoogRingModulator": the driven, high-passed and saturated input times a cosine carrier
    (0.6 Hz to 4 kHz in a LO and a HI range, three bands each), the carrier swept by up to ±40 % by
    a sine or squared-off LFO; mix blends the modulated and the saturated signal. The carrier's
    period is a whole number of samples (a 1000 Hz setting runs at 980 Hz at 44.1 kHz), while the
    text shows the setting. Mono (one instance per channel). */
class FxMoogRingModulator : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kAmount,
        kShape,
        kLfoRate,
        kDrive,
        kMix,
        kRange,
        kFrequency,
        kNumParameters
    };

    static std::wstring shapeText (float value);
    static std::wstring lfoRateText (float value);
    static std::wstring rangeText (float value);

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.4f),                          // kAmount: sweep ±16 %
        knob (0.0f, wordsText (shapeText)),   // kShape: "Sin" above 0.5
        knob (0.0f, wordsText (lfoRateText)), // kLfoRate: 0.1 Hz
        knob (0.0f),                          // kDrive: -5 dB
        knob (0.5f),                          // kMix
        knob (0.0f, wordsText (rangeText)),   // kRange: "LO" below 0.5
        knob (0.5f),                          // kFrequency: 7.70 Hz in LO; text from the range
    };

    FxMoogRingModulator();

    /** Not while processing. */
    void onSampleRateChanged() override;
    /** Control thread: the frequency text from both stored values; the others from the table. */
    std::wstring getParameterText (int32_t index) override;

    /** Any thread: the carrier setting in Hz of a frequency value in a range (LO below 0.5). */
    static float carrierFrequency (float value, float rangeValue);
    static float lfoRate (float value);

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** Audio thread: the modulation of one chunk whose saturated input is in shaped. */
    void modulate (const float* shaped, float* out, int32_t n, float sampleRate);

    static constexpr int32_t kChunk = int32_t (OversampledCurve::kMaxChunk);

    float amount = 0.16f;
    bool sineLfo = false;
    float rate = 0.1f;
    float mix = 0.5f;
    float targetFrequency = 7.6997514f;
    float frequency = 5.0f;
    LfoCounter lfo;
    LfoCounter carrier;
    SaturatingDriveStage drive;
    std::array<float, kChunk> shaped {};
};
} // namespace DSPLib
