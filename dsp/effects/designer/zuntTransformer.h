#pragma once

#include "effects/dynamics/PeakFollower.h"
#include "framework/FiltBiQuad.h"
#include "framework/FxCommon.h"

#include <atomic>

namespace DSPLib
{
/** "zunt.transformer": the designer amp's rectifier and output transformer. Supply sag is an
    envelope-driven gain reduction: a tube rectifier (a hard power law above the threshold, with a
    per-tube threshold offset and level) or solid state (a soft quadratic knee); input and output
    gain, an automatic make-up gain from ratio and threshold, and a transformer voicing (a peak and
    a high shelf). The current gain factor is the meter (readData id 0, one float).

    Rectifier choice: index 0 above 0.5 is solid state (threshold offset 0 dB); below 0.5 the tube
    of index 1 (0: GZ 34, +3 dB; else 5Y3GT, −3 dB and level 0.707). At exactly 0.5 the solid-state
    law runs with the offset of the previous choice, and index 1 has no effect.

    One instance per channel. reset (also the block's own answer to a non-finite output) returns to
    a new block's state: gains and make-up glide in from 0, no envelope, silent filters. */
class zuntTransformer : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kRectifierType,
        kRectifierTube,
        kInputGain,
        kRatio,
        kAttack,
        kRelease,
        kThreshold,
        kOutputGain,
        kTransformerType,
        kNumParameters
    };

    static constexpr int32_t kMeterDataId = 0;

private:
    static std::wstring rectifierTypeText (float x);
    static std::wstring rectifierTubeText (float x);
    static std::wstring transformerTypeText (float x);
    /** 20·log10 of the input or output gain a knob gives. */
    static float gainDbLaw (float x);
    static float ratioLaw (float x);
    static float attackMsLaw (float x);
    static float releaseMsLaw (float x);

public:
    /** One row per parameter, in index order. The threshold's text depends on the rectifier in
        force, so getParameterText makes it. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (1.0f, wordsText (rectifierTypeText)), // kRectifierType: above 0.5 solid state
        knob (0.0f, wordsText (rectifierTubeText)), // kRectifierTube: 0 GZ 34, else 5Y3GT
        knob (0.5f, numberText (L"%1.2f", gainDbLaw, L"dB")), // kInputGain: −12 .. +12 dB
        knob (0.5f, numberText (L"%1.3f", ratioLaw)), // kRatio
        knob (0.3f, numberText (L"%1.3f", attackMsLaw, L"ms")), // kAttack
        knob (0.7f, numberText (L"%1.3f", releaseMsLaw, L"ms")), // kRelease
        knob (0.5f), // kThreshold: text below
        knob (0.5f, numberText (L"%1.2f", gainDbLaw, L"dB")), // kOutputGain
        knob (0.0f, wordsText (transformerTypeText)), // kTransformerType: 0, 0.001 or any other
    };

    zuntTransformer();

    /** The threshold in dB for the rectifier the stored values choose (at a type of exactly 0.5,
        the one the block holds); every other text is the table's. */
    std::wstring getParameterText (int32_t index) override;
    /** Re-applies every parameter: the attack and release coefficients and the voicing follow the rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing); the parameters stay applied. */
    void reset() override;

    /** Id 0 with exactly 4 bytes: the current gain factor. */
    bool readData (int32_t id, void* destination, int32_t size) override;
    int32_t readDataSize (int32_t id) override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** The rectifier whose threshold offset (and, for the tube law, level) is in force. */
    enum class Rectifier : int32_t
    {
        solidState,
        gz34,
        fiveY3GT
    };

    struct Smoothed
    {
        float target = 0.0f;
        float value = 0.0f;
    };

    static Rectifier rectifierFor (float type, float tube, Rectifier current);
    static float offsetDb (Rectifier r);
    /** The threshold in dB as the block holds it, 20·log10 of the linear threshold. */
    static float heldThresholdDb (float x, Rectifier r);

    /** Settles the rectifier from the applied type and tube, in call order. */
    void applyRectifier();
    void applyThreshold();
    void updateMakeUp();
    void processSamples (const float* in, float* out, int32_t numSamples);
    float tubeGain (float envelope);
    float solidStateGain (float envelope) const;

    // Settled by the audio thread, read by the threshold text.
    std::atomic<Rectifier> rectifier { Rectifier::solidState };

    // Audio thread.
    float rectifierType = 1.0f;
    float rectifierTube = 0.0f;
    float thresholdKnob = 0.5f;
    bool tubeLaw = false;
    float rectifierLevel = 1.0f;
    Smoothed inputGain;
    Smoothed outputGain;
    float threshold = 1.0f;
    Smoothed thresholdDb;
    float ratio = 1.0f;
    PeakFollower follower;
    Smoothed makeUp;
    float gain = 1.0f;
    // 10^(smoothed threshold / 20), recomputed only while the threshold glides.
    float powerLawDb = 0.0f;
    float powerLawThreshold = 1.0f;
    // Per block: the gain laws' constants.
    float slope = 0.0f;
    float kneeA = 0.0f;
    float kneeB = 0.0f;
    float kneeC = 1.0f;

    FiltBiQuad transformerPeak;
    FiltBiQuad transformerShelf;

    std::atomic<float> meter { 1.0f };
};
} // namespace DSPLib
