#pragma once

#include "AsymmetricFuzzShaper.h"
#include "DriveCurve.h"

#include "framework/FiltAliasing.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"
#include "framework/SplitterTable.h"
#include "framework/ThreeBandSplitter.h"

#include <array>
#include <cstdint>
#include <string>

namespace DSPLib
{
/** What one parameter of an overdrive pedal does. */
enum class OverdriveRole
{
    drive,          ///< the drive taper in front of everything
    volume,         ///< the volume taper (type 3) at the end
    tone,           ///< the OCD tone splitter's knob
    voicing,        ///< below 0.5 the LP voicing, else HP: mid cut, low-pass and (voiced pedals) low shelf
    midBoost,       ///< a peak of 18·v − 3 dB at 750 Hz, Q 0.7, in front of the clipper
    midBoostSwitch, ///< the mid boost runs while the value is below 0.5
    treble,         ///< peak of ±12 dB at 3500 Hz, Q 1
    midLevel,       ///< peak of ±12 dB at the mid frequency, Q 1
    midFrequency,   ///< the mid peak's frequency, 200 .. 1998 Hz
    bass,           ///< peak of ±12 dB at 90 Hz, Q 1
    boost           ///< from 0.5 on, the curve sees twice its input gain
};

/** The clipper of an overdrive pedal. */
enum class OverdriveShaper
{
    curve,         ///< DriveCurve's standard curve (pole-limited, anti-derivative form)
    asymmetricFuzz ///< AsymmetricFuzzShaper at gain 1, in its anti-derivative form
};

/** One overdrive pedal as data. A frequency or gain of 0 leaves the step out. */
struct OverdrivePedalDesign
{
    ParameterTable parameters;
    const OverdriveRole* roles;
    OverdriveShaper shaper;
    int32_t driveTaperType;
    float inputHighpassHz;
    float curveInputGain = 1.0f;
    float curveOutputGain = 1.0f;
    float dcBlockerHz = 50.0f;   ///< 0: the fixed pole 0.997
    float lowpassHz = 0.0f;      ///< a fixed one-pole low-pass (the voicing sets its own)
    float midCutDb = 0.0f;       ///< a fixed cut at 550 Hz, Q 0.65 (the voicing sets its own)
    float lowShelfDb = 0.0f;     ///< a fixed +dB low shelf at 125 Hz, shelf slope 0.75
    float voicedShelfDb = 0.0f;  ///< the HP voicing's low shelf (the LP voicing's is 0 dB); 0: none
    float outputGain = 1.0f;     ///< before the volume taper
};

/** The base of the overdrive pedals: drive taper, mid boost, input high-pass, the clipper at twice
    the rate between anti-alias filters, DC blocker, low-pass, mid cut, low shelf, three peaks
    (bass, mid, treble), the OCD tone splitter, output gain and volume, each step where the design
    has it. The tone table is built for the running rate. Mono. */
class OverdrivePedal : public FxCommon
{
public:
    /** The OCD voicing: scooped and quiet at 0, wide and bright at 1 (0.96 of the highs above
        6.6 kHz). */
    static const SplitterVoicings kToneVoicing;
    /** Any thread, no allocation: the OCD tone table at a rate. Every coefficient follows the
        crossover rule, but for the 22050 Hz table, whose brightest mid/high crossover is stored as
        0.846832752 (6584 Hz rather than 6600). */
    static ThreeBandSplitter::Table toneTableFor (float sampleRate);

    /** Not while processing: redesigns for the effect's rate, then applies every parameter. */
    void onSampleRateChanged() override;
    /** Audio thread: clears every filter state; the tapers jump to their targets. */
    void reset() override;

    /** Texts of the switches: "LP"/"HP" (above 0.5: "HP", so 0.5 runs HP and reads "LP"),
        "ON"/"OFF" for the mid-boost switch (on below 0.5), "OFF"/"ON" for the boost. */
    static std::wstring voicingText (float v);
    static std::wstring midBoostSwitchText (float v);
    static std::wstring boostText (float v);
    /** The mid frequency in Hz for a knob value, and its text ("733.2Hz", "1998Hz"). */
    static float midFrequencyFor (float v);
    static std::wstring midFrequencyText (float v);

protected:
    /** design must outlive the object (static data). */
    explicit OverdrivePedal (const OverdrivePedalDesign& design);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) final;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) final;

private:
    static constexpr uint32_t kChunk = 256;
    static constexpr uint32_t kFactor = 2;

    bool hasRole (OverdriveRole role) const;
    void designForRate();
    void designVoicing (float value);
    void designMidPeak();
    void processChunk (const float* in, float* y, uint32_t n);

    const OverdrivePedalDesign& design;
    bool hasMidBoost, hasPeaks, hasTone, hasVoicing;
    KnobTaper drive, volume;
    FiltBiQuad midBoost, midCut, lowShelf, bassPeak, midPeak, treblePeak;
    bool midBoostOn = true;
    float midLevelDb = 0.0f;
    float midHz = 733.2359f;
    FiltOnePole inputHighpass, dcBlocker, lowpass;
    FiltAliasing antiImage, antiAlias;
    DriveCurve curve;
    AsymmetricFuzzShaper asymmetricShaper;
    ThreeBandSplitter toneSplitter;
    ThreeBandSplitter::Table toneTable {};
    std::array<float, kChunk * kFactor> raised {};
};
} // namespace DSPLib
