#pragma once

#include "PreampBase.h"

#include <array>
#include <atomic>

namespace DSPLib
{
/** "zunt.preamp": the designer amp's standard two-tube preamp. A switchable three-band pre-EQ,
    the input voicing network (its level knob also reshapes the bands), a bright switch, the two
    oversampled tube stages with a tunable low cut (the DC blockers around stage 1) and high cut
    (two low-passes between the stages), and a switchable three-band post-EQ.

    The low cut spans 5 Hz plus 145, 245 or 345 Hz by the stage-2 tube; the high cut runs from
    15250 Hz down to 1237 Hz. One instance per channel. */
class zuntPreamp : public PreampBase
{
public:
    enum Parameter : int32_t
    {
        kPreLowOn,
        kPreLowGain,
        kPreMidOn,
        kPreMidGain,
        kPreHighOn,
        kPreHighGain,
        kUnused6,
        kUnused7,
        kOperatingPoint,
        kBright,
        kUnused10,
        kStage1Tube,
        kStage2Tube,
        kInputVoicing,
        kTubeStage,
        kDrive,
        kLowCut,
        kHighCut,
        kPostLowOn,
        kPostLowGain,
        kPostMidOn,
        kPostMidGain,
        kPostHighOn,
        kPostHighGain,
        kNumParameters
    };

    /** Tube texts; a value that is no tube reads as the knob scale 1 to 11. */
    static std::wstring tubeText (float x);
    static std::wstring filterSwitchText (float x) { return switchText (x, L"Filter On", L"Filter Off"); }
    static float plainLaw (float x) { return x; }

    /** One row per parameter, in index order: defaults, range and texts. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.0f, wordsText (filterSwitchText)), // kPreLowOn
        knob (0.5f, kEqGainText),                  // kPreLowGain
        knob (0.0f, wordsText (filterSwitchText)), // kPreMidOn
        knob (0.5f, kEqGainText),                  // kPreMidGain
        knob (0.0f, wordsText (filterSwitchText)), // kPreHighOn
        knob (0.5f, kEqGainText),                  // kPreHighGain
        knob (0.0f),                               // kUnused6
        knob (0.0f),                               // kUnused7
        knob (0.5f),                               // kOperatingPoint
        knob (0.0f, wordsText (brightText)),       // kBright
        knob (0.0f, numberText (L"%1.3f", plainLaw)), // kUnused10
        knob (0.0f, wordsText (tubeText)),         // kStage1Tube
        knob (0.0f, wordsText (tubeText)),         // kStage2Tube
        knob (0.5f, kKnobPlusOneText),             // kInputVoicing
        knob (0.0f, wordsText (fivePositionStageText)), // kTubeStage
        knob (0.5f),                               // kDrive
        knob (0.5f),                               // kLowCut: its text follows the stage-2 tube (getParameterText)
        knob (0.5f, numberText (L"High Cutoff: %1.1f", DesignerTaper::highCutFrequency, L"Hz")), // kHighCut
        knob (0.0f, wordsText (filterSwitchText)), // kPostLowOn
        knob (0.5f, kEqGainText),                  // kPostLowGain
        knob (0.0f, wordsText (filterSwitchText)), // kPostMidOn
        knob (0.5f, kEqGainText),                  // kPostMidGain
        knob (0.0f, wordsText (filterSwitchText)), // kPostHighOn
        knob (0.5f, kEqGainText),                  // kPostHighGain
    };

    zuntPreamp();

    /** Control thread: the low-cut text, which depends on the stage-2 tube; the table's text for
        every other index. */
    std::wstring getParameterText (int32_t index) override;

    /** Audio thread, or while not processing: every state, the base's and this class's. */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    void designForSampleRate() override;
    void processChunk (const float* in, float* out, uint32_t n) override;

private:
    /** The low cut of knob x at a span. */
    static double lowCutFrequency (float x, float span) { return double (x * span) + 5.0; }
    /** The span the low-cut text shows for a stored stage-2 tube value. */
    float lowCutSpanForText (float stage2TubeValue) const;

    /** Low shelf, peak and high shelf, each with its own switch. */
    FilterChain<3> preEq;
    FilterChain<3> postEq;
    VoicedSplitter voicing { kStandardVoicing };
    BrightShelves brightShelves;
    float bright = 0.0f;
    float lowCutKnob = 0.5f;
    float lowCutSpan = 245.0f;
    /** The span as the audio thread last set it, for the low-cut text while index 12 holds no tube. */
    std::atomic<float> publishedLowCutSpan { 245.0f };
};
} // namespace DSPLib
