#pragma once

#include <array>
#include <cstdint>

namespace DSPLib
{
/** What a preamp stage is made of: one of the triode curves of AudioNonLinearCurve, or a
    transistor / op-amp stage (a symmetric soft clipper with far more headroom). */
enum class PreampDevice : uint8_t
{
    tube12AX7,
    tube12AT7,
    tube12AU7,
    solidState,
};

/** What the power stage is made of. The tube ones load the power-tube curve rows of
    AudioNonLinearCurve: row 0 the small beam tetrode, row 1 the large one (its "6G6GB" row, with
    its own clamp), row 2 the large pentode, row 3 the small pentode. */
enum class PowerDevice : uint8_t
{
    tube6V6,
    tube6L6,
    tubeEL34,
    tubeEL84,
    solidState,
};

/** The passive tone-stack types of the Tonestack building block, in its order. */
enum class StackType : int32_t
{
    bassman59,
    jcm800,
    evh3,
    rect2,
    ac30tb,
    dlx57,
    dlx65,
    superSonic,
    ad30,
    sansamp,
    dc30,
    dr103,
    fire625,
    route66,
};

/** One amp's voicing as data: the gain staging of its preamp, its tone section, its power stage
    and what follows it. Every amp class declares one of these next to its parameter table; the
    shared engine (VoicedAmp) reads nothing else of the class.

    Gains are in dB and small-signal: every curve is normalised to a slope of 1 at its operating
    point, so a stage's gain says how hard the next curve is driven. The panel's knobs move
    around the voicing's figures at noon (knob 0.5): the gain knob by gainSpanDb across its
    travel, the master by driveSpanDb, presence and depth by their spans.

    Built with the fluent setters below, each returning a modified copy, so that a voicing reads
    as a list of named figures and stays a compile-time constant. */
struct AmpVoicing
{
    /** How many knob positions a choice of mid frequencies has. */
    static constexpr int32_t kMidChoices = 5;

    struct Preamp
    {
        PreampDevice device = PreampDevice::tube12AX7;
        int32_t stages = 2;             ///< 1 to kMaxStages cascaded stages
        float gainNoonDb = -12.0f;      ///< into the first stage, gain knob at noon
        float gainSpanDb = 36.0f;       ///< gain knob travel from 0 to 1
        float stageGainDb = 12.0f;      ///< into each later stage
        float couplingHz = 30.0f;       ///< coupling high-pass before each later stage
        float millerHz = 12000.0f;      ///< low-pass before each later stage
        float operatingPoint = 0.1f;    ///< input offset of the triode curves (their asymmetry)
        float inputHighPassHz = 20.0f;  ///< the input coupling capacitor
        float brightHz = 2500.0f;       ///< bright shelf corner
        float brightDb = 6.0f;          ///< bright shelf lift
        bool brightInput = false;       ///< the main input always passes the bright shelf
        float boostDb = 6.0f;           ///< what the boost switch adds to the gain
        float distortionMaxDb = 30.0f;  ///< the distortion knob's extra drive at full travel
        float diodeDriveDb = 0.0f;      ///< clipping diodes after the last stage, driven by this
        bool diodes = false;
    };

    struct Tone
    {
        bool passive = true;                    ///< the passive stack, else active shelves and a peak
        StackType stack = StackType::jcm800;
        int32_t afterStage = -1;                ///< the tone section follows this stage (−1: the last)
        float bass = 0.5f;                      ///< knob positions of the knobs the panel does not have
        float middle = 0.5f;
        float treble = 0.5f;
        float bassHz = 100.0f;                  ///< active: low shelf
        float middleHz = 500.0f;                ///< active: mid peak (its choices below)
        float middleQ = 0.7f;
        float trebleHz = 3000.0f;               ///< active: high shelf
        float upperMiddleHz = 2000.0f;          ///< active: a second mid peak, where the panel has one
        float upperMiddleQ = 0.9f;
        std::array<float, kMidChoices> midChoices { 250.0f, 500.0f, 800.0f, 1500.0f, 3000.0f };
        float deepHz = 60.0f;                   ///< the deep switch: a low shelf
        float deepDb = 6.0f;
        float contourHz = 500.0f;               ///< the contour knob: a mid scoop
        float contourMaxDb = -12.0f;
        float bodyHz = 200.0f;                  ///< the body knob: a low-mid resonance
        float bodyMaxDb = 9.0f;
    };

    struct Power
    {
        PowerDevice device = PowerDevice::tube6L6;
        bool pushPull = true;
        float bias = 0.205f;            ///< input offset of the power-tube curves
        float driveNoonDb = 0.0f;       ///< into the power stage, master at noon (or no master)
        float driveSpanDb = 40.0f;      ///< master travel from 0 to 1
        float feedback = 0.5f;          ///< negative feedback, 0 (none) to 1 (a flat, stiff stage)
        float sagDepth = 0.0f;          ///< supply sag, 0 (stiff) to 1
        float sagThreshold = 0.15f;     ///< drive level where the supply starts to give
        float sagAttackMs = 8.0f;
        float sagReleaseMs = 120.0f;
    };

    struct Output
    {
        float presenceHz = 3500.0f;
        float presenceSpanDb = 12.0f;   ///< presence travel (0 dB at noon)
        float depthHz = 100.0f;
        float depthSpanDb = 10.0f;      ///< depth / resonance travel (0 dB at noon)
        float topHz = 20000.0f;         ///< the output transformer's top roll-off (the cut knob at 0)
        float cutLowestHz = 1500.0f;    ///< the cut knob's corner at full travel
        float lowCutHz = 15.0f;         ///< the output coupling
        float voiceHz = 1000.0f;        ///< a fixed peak of the amp's own speaker and box
        float voiceDb = 0.0f;           ///< (0 dB: none)
        float voiceQ = 1.0f;
        int32_t cabinet = 0;            ///< CabSim entry of a built-in speaker, 0 for none
        float trimDb = 0.0f;            ///< output level, so that amps sit alike at noon
    };

    Preamp preamp;
    Tone tone;
    Power power;
    Output output;

    static constexpr int32_t kMaxStages = 4;

    // Preamp.
    constexpr AmpVoicing tubes (PreampDevice device, int32_t stages) const
    {
        AmpVoicing v = *this;
        v.preamp.device = device;
        v.preamp.stages = stages;
        return v;
    }
    constexpr AmpVoicing gain (float noonDb, float spanDb) const
    {
        AmpVoicing v = *this;
        v.preamp.gainNoonDb = noonDb;
        v.preamp.gainSpanDb = spanDb;
        return v;
    }
    constexpr AmpVoicing stageGain (float db) const
    {
        AmpVoicing v = *this;
        v.preamp.stageGainDb = db;
        return v;
    }
    constexpr AmpVoicing interStage (float couplingHz, float millerHz) const
    {
        AmpVoicing v = *this;
        v.preamp.couplingHz = couplingHz;
        v.preamp.millerHz = millerHz;
        return v;
    }
    constexpr AmpVoicing operatingPoint (float offset) const
    {
        AmpVoicing v = *this;
        v.preamp.operatingPoint = offset;
        return v;
    }
    constexpr AmpVoicing inputHighPass (float hz) const
    {
        AmpVoicing v = *this;
        v.preamp.inputHighPassHz = hz;
        return v;
    }
    constexpr AmpVoicing bright (float hz, float db, bool alwaysOnMainInput = false) const
    {
        AmpVoicing v = *this;
        v.preamp.brightHz = hz;
        v.preamp.brightDb = db;
        v.preamp.brightInput = alwaysOnMainInput;
        return v;
    }
    constexpr AmpVoicing boost (float db) const
    {
        AmpVoicing v = *this;
        v.preamp.boostDb = db;
        return v;
    }
    constexpr AmpVoicing distortion (float maxDb) const
    {
        AmpVoicing v = *this;
        v.preamp.distortionMaxDb = maxDb;
        return v;
    }
    constexpr AmpVoicing diodes (float driveDb) const
    {
        AmpVoicing v = *this;
        v.preamp.diodes = true;
        v.preamp.diodeDriveDb = driveDb;
        return v;
    }

    // Tone section.
    constexpr AmpVoicing passiveStack (StackType stack, int32_t afterStage = -1) const
    {
        AmpVoicing v = *this;
        v.tone.passive = true;
        v.tone.stack = stack;
        v.tone.afterStage = afterStage;
        return v;
    }
    constexpr AmpVoicing activeEq (float bassHz, float middleHz, float middleQ, float trebleHz, int32_t afterStage = -1) const
    {
        AmpVoicing v = *this;
        v.tone.passive = false;
        v.tone.bassHz = bassHz;
        v.tone.middleHz = middleHz;
        v.tone.middleQ = middleQ;
        v.tone.trebleHz = trebleHz;
        v.tone.afterStage = afterStage;
        return v;
    }
    constexpr AmpVoicing upperMiddle (float hz, float q) const
    {
        AmpVoicing v = *this;
        v.tone.upperMiddleHz = hz;
        v.tone.upperMiddleQ = q;
        return v;
    }
    constexpr AmpVoicing midChoices (const std::array<float, kMidChoices>& hz) const
    {
        AmpVoicing v = *this;
        v.tone.midChoices = hz;
        return v;
    }
    /** Where the knobs the panel lacks sit (fixed resistors in the circuit). */
    constexpr AmpVoicing fixedKnobs (float bass, float middle, float treble) const
    {
        AmpVoicing v = *this;
        v.tone.bass = bass;
        v.tone.middle = middle;
        v.tone.treble = treble;
        return v;
    }
    constexpr AmpVoicing deep (float hz, float db) const
    {
        AmpVoicing v = *this;
        v.tone.deepHz = hz;
        v.tone.deepDb = db;
        return v;
    }
    constexpr AmpVoicing contour (float hz, float maxCutDb) const
    {
        AmpVoicing v = *this;
        v.tone.contourHz = hz;
        v.tone.contourMaxDb = maxCutDb;
        return v;
    }
    constexpr AmpVoicing body (float hz, float maxDb) const
    {
        AmpVoicing v = *this;
        v.tone.bodyHz = hz;
        v.tone.bodyMaxDb = maxDb;
        return v;
    }

    // Power stage.
    constexpr AmpVoicing powerStage (PowerDevice device, bool pushPull = true, float bias = 0.205f) const
    {
        AmpVoicing v = *this;
        v.power.device = device;
        v.power.pushPull = pushPull;
        v.power.bias = bias;
        return v;
    }
    constexpr AmpVoicing drive (float noonDb, float spanDb = 40.0f) const
    {
        AmpVoicing v = *this;
        v.power.driveNoonDb = noonDb;
        v.power.driveSpanDb = spanDb;
        return v;
    }
    constexpr AmpVoicing feedback (float amount) const
    {
        AmpVoicing v = *this;
        v.power.feedback = amount;
        return v;
    }
    constexpr AmpVoicing sag (float depth, float threshold = 0.15f, float attackMs = 8.0f, float releaseMs = 120.0f) const
    {
        AmpVoicing v = *this;
        v.power.sagDepth = depth;
        v.power.sagThreshold = threshold;
        v.power.sagAttackMs = attackMs;
        v.power.sagReleaseMs = releaseMs;
        return v;
    }

    // After the power stage.
    constexpr AmpVoicing presence (float hz, float spanDb) const
    {
        AmpVoicing v = *this;
        v.output.presenceHz = hz;
        v.output.presenceSpanDb = spanDb;
        return v;
    }
    constexpr AmpVoicing depth (float hz, float spanDb) const
    {
        AmpVoicing v = *this;
        v.output.depthHz = hz;
        v.output.depthSpanDb = spanDb;
        return v;
    }
    constexpr AmpVoicing cut (float lowestHz) const
    {
        AmpVoicing v = *this;
        v.output.cutLowestHz = lowestHz;
        return v;
    }
    constexpr AmpVoicing topRolloff (float hz) const
    {
        AmpVoicing v = *this;
        v.output.topHz = hz;
        return v;
    }
    constexpr AmpVoicing lowCut (float hz) const
    {
        AmpVoicing v = *this;
        v.output.lowCutHz = hz;
        return v;
    }
    constexpr AmpVoicing voice (float hz, float db, float q) const
    {
        AmpVoicing v = *this;
        v.output.voiceHz = hz;
        v.output.voiceDb = db;
        v.output.voiceQ = q;
        return v;
    }
    constexpr AmpVoicing cabinet (int32_t entry) const
    {
        AmpVoicing v = *this;
        v.output.cabinet = entry;
        return v;
    }
    constexpr AmpVoicing trim (float db) const
    {
        AmpVoicing v = *this;
        v.output.trimDb = db;
        return v;
    }
};
} // namespace DSPLib
