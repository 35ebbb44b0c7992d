#pragma once

#include "LinearPhaseFilterProcess.h"
#include "framework/FxCommon.h"

#include <array>

namespace DSPLib
{
/** "mastering.linearPhaseEQ": eight linear-phase bands in series, each switched on or off, with a
    filter type (n × 0.001: peak, low shelf, high shelf, low-pass, high-pass), a frequency in Hz,
    a gain in dB and a Q as plain values. Each enabled band delays by 127 samples, which
    getLatencySamples reports; with every band off the input passes undelayed. Writing a band's
    switch clears its history; a rate change designs every band again from its Hz. One instance
    per channel. */
class fxLinearPhaseEQ : public FxCommon
{
public:
    static constexpr int32_t kNumBands = 8;
    static constexpr int32_t kBandStride = 5;

    enum BandParameter : int32_t
    {
        kOn,
        kType,
        kFrequency,
        kGain,
        kQ
    };

    static constexpr int32_t kNumParameters = kNumBands * kBandStride;
    static constexpr float kMaxFrequencyHz = 96000.0f;

    static const std::array<ParameterSpec, kNumParameters> kParameters;

    fxLinearPhaseEQ();
    /** Not while processing: every band designed again for the new rate. */
    void onSampleRateChanged() override;
    /** Audio thread: clears every band's history. */
    void reset() override;
    /** Any thread, lock-free. */
    void powerOn (bool on) override;
    /** Any thread, lock-free: 127 samples per band switched on (from the stored switches). */
    int32_t getLatencySamples() override;

    /** Audio thread (tests). */
    const LinearPhaseFilterProcess& getBand (int32_t band) const { return bands[size_t (band)]; }

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    std::array<LinearPhaseFilterProcess, kNumBands> bands;
    std::array<bool, kNumBands> enabled {};
};
} // namespace DSPLib
