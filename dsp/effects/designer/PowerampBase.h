#pragma once

#include "framework/AudioNonLinearCurve.h"
#include "framework/AudioUpDn.h"
#include "framework/FiltAliasing.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FloatBuffer.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"
#include "framework/ThreeBandSplitter.h"

#include <cstdint>
#include <string>

namespace DSPLib
{
/** The power section that the four designer power amps share; each voicing only maps its own
    parameters onto the gain staging below.

    Signal chain, per mono block:
        DC blocker → level taper → three-band input voicing
        → ×2 oversampled: anti-alias → phase inverter (preamp-tube polynomial) → DC blocker
                          → power stage (one tube, or two tubes in opposite polarity, subtracted)
                          → anti-alias
        → DC blocker → output level → presence shelf (when switched in)
        → low (92 Hz) and high (4000 Hz) resonance peaks, their gains gliding 1 % per block.

    Gain staging (dB unless said): the topology gives PI (phase inverter), PT (both power tubes),
    the linear output level L and the number of tubes; the power-tube choice gives six terms (peak
    adds and per-tube input/output trims); the voicing's drive terms add to the phase inverter,
    the tube inputs and the tube outputs. Every term starts at 0 dB, so the gains are finite
    before a voicing has chosen its tube.

    Threads: everything here is audio-thread state, changed from the voicings' applyParameter
    (or while no block runs: construction, sample-rate change). The getters are for tests and
    diagnostics on the same thread. reset clears nothing: filter, taper and smoothing state survive
    a power fade. */
class PowerampBase : public FxCommon
{
public:
    /** How the power stage is wired. */
    struct Topology
    {
        const wchar_t* text;
        float phaseInverterDb; // PI
        float powerTubeDb;     // PT
        float outputLevel;     // L, linear
        bool twoTubes;         // push-pull: two tubes in opposite polarity, subtracted
    };

    /** A power-tube choice: the curve row both tubes load and the six terms it brings. */
    struct PowerTube
    {
        const wchar_t* text;
        int32_t curveRow;
        float lowPeakAddDb;
        float highPeakAddDb;
        float tube1InputDb;
        float tube2InputDb;
        float tube1OutputDb;
        float tube2OutputDb;
    };

    /** What the voicing's own controls add on top of topology and tube. */
    struct Drive
    {
        float phaseInverterDb = 0.0f;
        float tubeInputDb = 0.0f;
        float tubeOutputDb = 0.0f;
    };

    void reset() override {}
    /** Not while processing: re-designs every rate-dependent part, then re-applies all parameters. */
    void onSampleRateChanged() override;

    const Topology& getTopology() const { return topology; }
    const PowerTube& getPowerTube() const { return powerTube; }
    const Drive& getDrive() const { return drive; }
    float getOutputLevel() const { return outputLevel; }
    float getLowPeakTargetDb() const { return powerTube.lowPeakAddDb + lowResonance.gainDb(); }
    float getHighPeakTargetDb() const { return powerTube.highPeakAddDb + highResonance.gainDb(); }
    bool isPresenceActive() const { return presenceActive; }
    const KnobTaper& getLevelTaper() const { return levelTaper; }
    const ThreeBandSplitter& getInputVoicing() const { return inputVoicing; }
    const AudioNonLinearCurve& getPhaseInverter() const { return phaseInverter; }
    const AudioNonLinearCurve& getTube1() const { return tube1; }
    const AudioNonLinearCurve& getTube2() const { return tube2; }
    const FiltBiQuad& getLowPeak() const { return lowPeak; }
    const FiltBiQuad& getHighPeak() const { return highPeak; }

protected:
    /** The members in their state of construction: 12AX7 phase inverter re-centred at 0.12328,
        power tubes on row 1 at offset 0.205 and +30 dB input. A voicing's constructor then calls
        initialise. */
    PowerampBase();

    /** The rest of construction, for the voicing's constructor: the rate-dependent parts (which
        re-applies the still zero parameter values), L = 1, then every parameter at its default 0.5. */
    void initialise();

    void processChannels (float** in, float** out, int32_t numSamples) override;

    // Building blocks of the voicings' applyParameter. Those marked "gain update" recompute the
    // curve gains at once (no smoothing).
    void setTopology (const Topology& t);  // gain update
    void setPowerTube (const PowerTube& t); // loads its row into both tubes; gain update
    void setDrive (const Drive& d);         // gain update
    /** Input offset of both power tubes for operating-point knob x; no re-centring. */
    void setOperatingPoint (float x);
    /** Preamp-tube row of the phase inverter for choice values 0, 0.001, 0.002; others keep it. */
    void selectPhaseInverterTube (float x);
    void setLevelTaperType (int32_t type) { levelTaper.setType (type); }
    void setLevel (float x) { levelTaper.setValue (x); }
    void setInputVoicing (float x) { inputVoicing.setKnob (x); }
    void setPresenceActive (bool on) { presenceActive = on; }
    /** A resonance peak's gain is its depth knob times its voicing's dB per unit of depth. */
    void setLowResonanceDepth (float x) { lowResonance.depth = x; }
    void setHighResonanceDepth (float x) { highResonance.depth = x; }
    void setLowResonanceMultiplier (float dbPerDepth) { lowResonance.multiplier = dbPerDepth; }
    void setHighResonanceMultiplier (float dbPerDepth) { highResonance.multiplier = dbPerDepth; }

    /** The choices of the power-tube parameters (choice n sent as n × 0.001; −1 for any other
        value): 0 "6L6GB", 1 "6V6GT", 2 "EL 34", anything else "EL 84". */
    static const PowerTube& powerTubeForChoice (int32_t choice);
    /** Choice values compared exactly. */
    static const PowerTube& powerTubeForExactValue (float x);
    /** Ranges half-way between the choice values (x < 0.0005 is choice 0, ...). */
    static const PowerTube& powerTubeForRange (float x);
    /** The two-way power stage of the crunch and metal voicings: class A below 0.5, else class AB. */
    static Topology classTopology (float x, const wchar_t* classAText, const wchar_t* classABText);
    /** The power-drive law: −9 dB at 0 to +9 dB at 1. */
    static float powerDriveDb (float x) { return x * 18.0f - 9.0f; }
    /** One control trading drive into the tubes (+3 dB at 0 to −6 dB at 1) for level out of them
        (−3.5 dB at 0, rising by outputSpanDb to 1). */
    static Drive tradedDrive (float x, float outputSpanDb)
    {
        return { 0.0f, (1.0f - x) * 9.0f - 6.0f, x * outputSpanDb - 3.5f };
    }

    /** The "%1.1f" of x·10 form at exactly 0.5, else the text for above or below 0.5. */
    static std::wstring threeWayText (float x, const wchar_t* above, const wchar_t* below);
    /** The text of a resonance-voicing switch (three-way: push above 0.5, normal below). */
    static std::wstring resonanceVoicingText (float x) { return threeWayText (x, L"Resonate: Push", L"Resonate: Normal"); }
    /** The text of a two-way presence switch: modern below 0.5, else vintage. */
    static std::wstring presenceText (float x) { return x < 0.5f ? L"Presence: Modern" : L"Presence: Vintage"; }

private:
    /** Samples per pass through the oversampled section: the scratch is sized once, so a block of
        any length runs without allocating. */
    static constexpr int32_t kChunkSize = 256;
    /** The tubes run at twice the block rate. */
    static constexpr int32_t kFactor = 2;

    struct Resonance
    {
        float depth = 0.0f;
        float multiplier = 0.0f;
        float gainDb() const { return depth * multiplier; }
    };

    void updateGains();
    void processBlock (const float* in, float* out, int32_t numSamples);
    void processOversampled (float* samples, int32_t numSamples);

    FiltOnePole dcBlockerIn;
    KnobTaper levelTaper;
    ThreeBandSplitter inputVoicing;
    ThreeBandSplitter::Table voicingTable {};
    AudioUpDn upDown;
    FiltAliasing antiAliasUp;
    FiltAliasing antiAliasDown;
    FloatBuffer driveStream;
    FloatBuffer invertedStream;
    AudioNonLinearCurve phaseInverter;
    FiltOnePole dcBlockerOversampled;
    AudioNonLinearCurve tube1;
    AudioNonLinearCurve tube2;
    FiltOnePole dcBlockerOut;
    FiltBiQuad presenceShelf;
    FiltBiQuad lowPeak;
    FiltBiQuad highPeak;

    Topology topology { L"", 0.0f, 0.0f, 1.0f, false };
    PowerTube powerTube { L"", 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    Drive drive;
    float outputLevel = 1.0f;
    Resonance lowResonance;
    Resonance highResonance;
    bool presenceActive = false;
};
} // namespace DSPLib
