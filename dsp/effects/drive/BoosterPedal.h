#pragma once

#include "framework/AudioNonLinearCurve.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"
#include "framework/KnobTaper.h"

#include <cstdint>

namespace DSPLib
{
/** The clean-boost core every booster shares: gain taper (type 3), DC blocker, the inverting
    rational booster curve, DC blocker. The curve maps silence to a constant (0.0549374), which the
    second blocker removes; its small-signal gain is −3.361 (−4.747 with the hot input). */
class BoosterCore
{
public:
    /** The curve's input gains: the standard one, and the hotter one of the valve booster. */
    static constexpr float kStandardInput = 1.4125375f; // 10^0.15
    static constexpr float kHotInput = 1.9952623f;      // 10^0.3

    /** Not while processing: the curve at inputGain; both blockers at pole 0.997. */
    explicit BoosterCore (float inputGain = kStandardInput);

    /** The booster curve at one input gain, as the core runs it (tests read its figures). */
    static AudioNonLinearCurve makeCurve (float inputGain);

    /** Audio thread: the taper's target for knob x. */
    void setGain (float x) { taper.setValue (x); }
    /** Audio thread: in → out (in place allowed). */
    void process (const float* in, float* out, uint32_t n);
    /** Audio thread: clears the blockers; the taper jumps to its target. */
    void reset();

private:
    KnobTaper taper;
    FiltOnePole inputBlocker, outputBlocker;
    AudioNonLinearCurve curve;
};

/** The trace line both treble boosters write for every setter call (one text for the two). */
inline constexpr const char* kTrebleBoosterTrace = "FxBoosterTreble::setParameter, idx:%d, value:%f\n";

/** What one parameter of a booster does. */
enum class BoosterRole
{
    gain,       ///< the core's taper, knob · gainKnobScale
    level,      ///< the output level, ±12 dB
    tone,       ///< the tone low-pass, 1500 .. 10000 Hz
    treble,     ///< high shelf ±12 dB at 3 kHz
    bass,       ///< low shelf ±12 dB at 100 Hz
    voice       ///< below 0.2 a mid peak, above 0.8 a low shelf, else flat
};

/** A booster as data: its table, each parameter's role and the fixed filters around the core
    (0 Hz: the filter is not there). */
struct BoosterDesign
{
    ParameterTable parameters;
    const BoosterRole* roles;
    float inputHighpassHz = 0.0f;
    float outputLowpassHz = 0.0f;
    float curveInputGain = BoosterCore::kStandardInput;
    float gainKnobScale = 1.0f;
    const char* traceFormat = nullptr; ///< non-null: every setParameter call is traced with it
};

/** The base of the six boosters: optional input high-pass, the core, optional output low-pass,
    then whatever the roles name, in this order: tone low-pass, bass shelf, treble shelf, voice
    filter, level. No oversampling (the curve is smooth); every stage runs in place on the output.
    Mono (one instance per channel). */
class BoosterPedal : public FxCommon
{
public:
    /** Not while processing: redesigns every filter for the effect's rate, then applies every
        parameter again. */
    void onSampleRateChanged() override;
    /** Audio thread: clears every filter state. */
    void reset() override;

protected:
    /** Constructor of a booster: design must outlive the object (static data). */
    explicit BoosterPedal (const BoosterDesign& design);

    /** Audio thread. */
    void applyParameter (int32_t index, float value) final;
    /** Audio thread. */
    void processChannels (float** in, float** out, int32_t numSamples) final;

private:
    bool hasRole (BoosterRole role) const;
    /** Not while processing: the filters no parameter moves. */
    void designFixedFilters();
    void traceGain();
    void processPart (const float* in, float* out, uint32_t n);

    const BoosterDesign& design;
    BoosterCore core;
    FiltOnePole inputHighpass, outputLowpass, toneLowpass;
    FiltBiQuad bassShelf, trebleShelf, voicePeak, voiceShelf;
    bool hasTone, hasShelves, hasVoice, hasLevel;
    float voice = 0.0f;
    float levelGain = 1.0f;
};
} // namespace DSPLib
