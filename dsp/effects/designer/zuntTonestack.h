#pragma once

#include "framework/ControlGrid.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"
#include "framework/Tonestack.h"

#include <array>

namespace DSPLib
{
/** The amp designer's tone-stack block. It has no type id of its own: "zunt.tonestack" creates a
    zuntTonestackReorderParameter, which owns one of these and shows only the parameters that the
    current model uses.

    The model (index 0, choice n sent as n × 0.001, read by modelOf, which the decorator's rows
    follow too) is either a passive tone stack (the Tonestack building block, nine of its types;
    two models add a peaking filter driven by one knob: 150 Hz from bass, 700 Hz from middle) or a
    four-band parametric EQ whose band gains glide 1 % of the way to their targets once per control
    step (64 samples, whatever the host's block size). Band frequencies are designed at most at
    0.45 × the rate. A value that names no model runs the Bassman59 stack. The tone-stack knobs
    (indexes 1 to 3) and the EQ bands (indexes 4 to 11) keep their values across model changes;
    switching model re-applies the ones the new model uses.

    What is heard always follows the stored values: a new block, or one re-applied after a rate
    change, sounds as its parameters say. One instance per channel. reset (also the block's own
    answer to a non-finite output) returns to a new block's state: silent filters, band gains
    back at 0 dB. */
class zuntTonestack : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kModel,
        kBass,
        kMiddle,
        kTreble,
        kBand1Gain,
        kBand1Frequency,
        kBand2Gain,
        kBand2Frequency,
        kBand3Gain,
        kBand3Frequency,
        kBand4Gain,
        kBand4Frequency,
        kNumParameters
    };

    static constexpr int32_t kNumModels = 16;
    static constexpr int32_t kNumBands = 4;

    /** Band b's frequency knob sweeps lowestHz .. lowestHz + spanHz. */
    struct BandLayout
    {
        float lowestHz;
        float spanHz;
    };
    static constexpr BandLayout kBandLayout[kNumBands] = {
        { 60.0f, 140.0f }, { 200.0f, 600.0f }, { 800.0f, 1200.0f }, { 3000.0f, 2000.0f }
    };

private:
    static float modelNumberLaw (float x) { return x * 1000.0f; }
    /** "%1.1fdB" of x·24 − 12, computed in double. */
    static std::wstring bandGainText (float x);
    template <int32_t band>
    static float bandFrequencyLaw (float x)
    {
        return x * kBandLayout[band].spanHz + kBandLayout[band].lowestHz;
    }

public:
    /** One row per parameter, in index order: every value starts at 0.5; the model is a choice
        n × 0.001, the knobs and band settings are 0..1 controls. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f, numberText (L"%1.1f", modelNumberLaw)), // kModel: the model number
        knob (0.5f), // kBass
        knob (0.5f), // kMiddle
        knob (0.5f), // kTreble
        knob (0.5f, wordsText (bandGainText)), // kBand1Gain: −12 .. +12 dB
        knob (0.5f, numberText (L"%1.1f", bandFrequencyLaw<0>, L"Hz")),
        knob (0.5f, wordsText (bandGainText)),
        knob (0.5f, numberText (L"%1.1f", bandFrequencyLaw<1>, L"Hz")),
        knob (0.5f, wordsText (bandGainText)),
        knob (0.5f, numberText (L"%1.1f", bandFrequencyLaw<2>, L"Hz")),
        knob (0.5f, wordsText (bandGainText)),
        knob (0.5f, numberText (L"%1.1f", bandFrequencyLaw<3>, L"Hz")),
    };

    zuntTonestack();

    /** The model a value names: int(float(x·1000) + 0.5) when that is 0..15, else −1 (the
        Bassman59 stack runs, the decorator keeps its rows). The one rounding both classes use. */
    static int32_t modelOf (float value);

    /** Re-applies every parameter at the new rate: the model's lattice and every band. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing): a new block's filter and glide state, the same values. */
    void reset() override;

    /** Band 0..3's current (glided) gain in dB; audio-thread state, read while no block runs. */
    float getBandGainDb (int32_t band) const { return bands[size_t (band)].getPeakGain(); }

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    static constexpr int32_t kNoExtraPeak = -1;

    bool hasExtraPeak() const { return extraPeakKnob != kNoExtraPeak; }
    void applyModel (float value);
    void applyKnobs();
    void designExtraPeak();
    void applyBandGain (int32_t band);
    void applyBandFrequency (int32_t band);

    bool eqMode = false;
    int32_t extraPeakKnob = kNoExtraPeak; // the knob index that drives the extra peak
    float extraPeakHz = 0.0f;
    Tonestack tonestack;
    FiltBiQuad extraPeak;
    std::array<FiltBiQuad, kNumBands> bands;
    ControlGrid glideGrid;
    std::array<float, kNumBands> bandTargetDb {};
    /** Every value as applied here, in call order: the audio thread's own view. */
    std::array<float, kNumParameters> applied {};
};
} // namespace DSPLib
