#pragma once

#include "framework/AudioNonLinearCurve.h"
#include "framework/AudioUpDn.h"
#include "framework/ControlGrid.h"
#include "framework/FiltAliasing.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FloatBuffer.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"
#include "framework/ThreeBandSplitter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace DSPLib
{
/** The power section that the four designer power amps share; each voicing is only a table of
    rows that say what each of its parameters drives (a Control) and how it reads, plus a few
    rules (its topology switch, its drive-trade span, its resonance multipliers).

    Signal chain, per mono block:
        DC blocker → level taper → three-band input voicing
        → ×2 oversampled: anti-alias → phase inverter (preamp-tube polynomial) → DC blocker
                          → power stage (one tube, or two tubes in opposite polarity, subtracted)
                          → anti-alias
        → DC blocker → output level → presence shelf (when switched in)
        → low (92 Hz) and high (4000 Hz) resonance peaks, their gains gliding 1 % of the way per
          control step (ControlGrid::kStep samples, counted across blocks, so the glide does not
          depend on the host's block size).

    Gain staging (dB unless said): the topology gives PI (phase inverter), PT (both power tubes),
    the linear output level L and the number of tubes; the power-tube choice gives six terms (peak
    adds and per-tube input/output trims); the drive controls add to the phase inverter, the tube
    inputs and the tube outputs. Every term starts at 0 dB, so the gains are finite before a
    voicing has chosen its tube.

    reset clears every state: filters, oversampling, the level glide and the resonance glides
    (back to 0 dB). A block whose output turns non-finite is silenced and the state reset, so one
    bad input sample costs at most the block it came in.

    Threads: everything here is audio-thread state, changed from applyParameter (or while no block
    runs: construction, sample-rate change). The getters are for tests and diagnostics on the same
    thread. */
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

    /** What the drive controls add on top of topology and tube. */
    struct Drive
    {
        float phaseInverterDb = 0.0f;
        float tubeInputDb = 0.0f;
        float tubeOutputDb = 0.0f;
    };

    /** What one parameter drives. Choices are sent as n × 0.001. */
    enum class Control : uint8_t
    {
        storedOnly,
        topology,           ///< the voicing's topology switch; gain update
        taperType,          ///< level law: linear below 0.6, else the default taper, from the next level on
        level,              ///< level into the power section, by the taper's law
        phaseInverterTube,  ///< 12AX7, 12AT7, 12AU7 for exact choices 0 to 2; others keep the tube
        exactPowerTube,     ///< power tube by exact choice, EL 84 for any other value; gain update
        rangePowerTube,     ///< power tube by ranges half-way between the choices; gain update
        powerDrive,         ///< x·18 − 9 dB on both tube inputs; gain update
        phaseInverterDrive, ///< x·12 − 6 dB on the phase inverter; gain update
        powerTubeTrim,      ///< x·12 − 6 dB on both tube inputs; gain update
        driveTrade,         ///< tube inputs (1 − x)·9 − 6 dB, outputs x·span − 3.5 dB; gain update
        operatingPoint,     ///< input offset of both power tubes; no re-centring
        presenceBelowHalf,  ///< the presence shelf runs while x < 0.5
        presenceAboveHalf,  ///< the presence shelf runs while x > 0.5
        resonanceVoicing,   ///< both peaks' multipliers: push above 0.5, else normal
        lowResonanceVoicing,
        highResonanceVoicing,
        resonanceDepth,     ///< both peaks' depth
        lowResonanceDepth,
        highResonanceDepth,
        inputVoicing,       ///< the voicing network's knob
    };

    /** One parameter of a voicing's table: its row (default, range, text) and what it drives. */
    struct Row
    {
        ParameterSpec spec;
        Control control;
    };

    /** dB per unit of resonance depth, for the low and the high peak. */
    struct Multipliers
    {
        float low;
        float high;
    };

    /** What differs between voicings beyond their tables. */
    struct Rules
    {
        /** The topology of value x of the topology control (also its text). */
        const Topology& (*topologyFor) (float x);
        /** The rise of the tube outputs across the drive-trade control. */
        float tradeOutputSpanDb;
        /** Multipliers of the resonance voicing switches below and above 0.5; the fixed ones of a
            voicing without those switches are its normal ones. */
        Multipliers normal;
        Multipliers push;
    };

    /** The specs of a voicing's rows, for the base constructor. */
    template <std::size_t N>
    static constexpr std::array<ParameterSpec, N> specsOf (const Row (&rows)[N])
    {
        std::array<ParameterSpec, N> specs {};
        for (std::size_t i = 0; i < N; ++i)
            specs[i] = rows[i].spec;
        return specs;
    }

    /** Audio thread, or while not processing. */
    void reset() override;
    /** Not while processing: re-designs every rate-dependent part, then re-applies all parameters. */
    void onSampleRateChanged() override;
    /** Not while either processes: every stored value, then what their history decided in the
        source: the phase-inverter tube (a value that is no tube keeps the one before it) and the
        level (shaped by the taper law of the time it was set). */
    void copyStateFrom (IFxCommon& source) override;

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

    // Texts of the voicings' tables.
    /** "Tube Type: 6L6GB", "6V6GT", "EL 34" for exact choices 0 to 2, "EL 84" for any other value. */
    static std::wstring exactPowerTubeText (float x);
    /** The same names by the ranges half-way between the choices. */
    static std::wstring rangePowerTubeText (float x);
    /** "Resonate: Push" above 0.5, "Resonate: Normal" below, "%1.1f" of x·10 at exactly 0.5. */
    static std::wstring resonanceVoicingText (float x);
    /** "Presence: Modern" above 0.5, "Presence: Vintage" below, "%1.1f" of x·10 at exactly 0.5. */
    static std::wstring modernAboveText (float x);
    /** "Presence: Modern" below 0.5, else "Presence: Vintage". */
    static std::wstring modernBelowText (float x) { return x < 0.5f ? L"Presence: Modern" : L"Presence: Vintage"; }
    /** The law of the phase-inverter drive and the power-tube trim: −6 dB at 0, +6 dB at 1. */
    static float trimDb (float x) { return x * 12.0f - 6.0f; }
    static float knobPlusOneLaw (float x) { return x * 10.0f + 1.0f; }

    // The rows every voicing shares (every default is 0.5).
    static constexpr Row kStoredOnlyRow { knob (0.5f), Control::storedOnly };
    static constexpr Row kLevelRow { knob (0.5f), Control::level };
    static constexpr Row kOperatingPointRow { knob (0.5f), Control::operatingPoint };
    static constexpr Row kInputVoicingRow { knob (0.5f), Control::inputVoicing };
    static constexpr Row kExactPowerTubeRow { knob (0.5f, wordsText (exactPowerTubeText)), Control::exactPowerTube };
    static constexpr Row kRangePowerTubeRow { knob (0.5f, wordsText (rangePowerTubeText)), Control::rangePowerTube };
    /** Chosen by value, but reported by the power-tube names. */
    static constexpr Row kPhaseInverterTubeRow { knob (0.5f, wordsText (exactPowerTubeText)), Control::phaseInverterTube };
    static constexpr Row kPowerDriveRow { knob (0.5f), Control::powerDrive };

    /** Two-way power stages: class A (one tube) and class AB (push-pull), with the voicing's text. */
    static constexpr Topology classA (const wchar_t* text) { return { text, -5.0f, 12.0f, 1.0f, false }; }
    static constexpr Topology classAB (const wchar_t* text) { return { text, -3.0f, 14.0f, 0.4f, true }; }

protected:
    /** The voicing's rows (a static array of as many rows as table has), its table and its rules. The members
        start in their state of construction: 12AX7 phase inverter re-centred at 0.12328, power
        tubes on row 1 at offset 0.205 and +30 dB input, the resonance multipliers at the normal
        ones. The voicing's constructor then calls initialise. */
    PowerampBase (ParameterTable table, const Row* rows, const Rules& rules);

    /** The rest of construction, for the voicing's constructor: the rate-dependent parts (which
        re-applies the still zero parameter values), L = 1, then every parameter at its default. */
    void initialise();

    /** Audio thread: what the row of index drives. */
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** The tubes run at twice the block rate. */
    static constexpr int32_t kFactor = 2;

    struct Resonance
    {
        float depth = 0.0f;
        float multiplier = 0.0f;
        float gainDb() const { return depth * multiplier; }
    };

    /** The voicing's drive controls, each 0 dB until its control is applied. */
    struct DriveTerms
    {
        float phaseInverterDriveDb = 0.0f;
        float powerTubeTrimDb = 0.0f;
        float powerDriveDb = 0.0f;
        float tradeInputDb = 0.0f;
        float tradeOutputDb = 0.0f;
    };

    static const PowerTube& powerTubeForChoice (int32_t choice);
    void setTopology (const Topology& t);
    void setPowerTube (const PowerTube& t);
    void selectPhaseInverterTube (float x);
    void setOperatingPoint (float x);
    /** The drive from the terms, then the gain update. */
    void updateDrive();
    void updateGains();
    /** One control step's samples (at most ControlGrid::kStep, what the scratch holds). */
    void processStep (const float* in, float* out, int32_t numSamples);
    void processOversampled (float* samples, int32_t numSamples);

    const Row* const rows;
    const Rules& rules;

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
    /** The peaks as new (0 dB), for reset. */
    FiltBiQuad lowPeakAtRest;
    FiltBiQuad highPeakAtRest;
    ControlGrid grid;

    /** 0 12AX7, 1 12AT7, 2 12AU7. */
    int32_t phaseInverterTube = 0;
    Topology topology { L"", 0.0f, 0.0f, 1.0f, false };
    PowerTube powerTube { L"", 1, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };
    DriveTerms driveTerms;
    Drive drive;
    float outputLevel = 1.0f;
    Resonance lowResonance;
    Resonance highResonance;
    bool presenceActive = false;
};
} // namespace DSPLib
