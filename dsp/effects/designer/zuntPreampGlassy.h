#pragma once

#include "PreampBase.h"

namespace DSPLib
{
/** "zunt.glassypreamp": the clean-voiced designer preamp. The standard preamp's voicing network,
    bright shelves and oversampled tube stages, with a bright-linked treble pre-shelf, a low cut fixed
    by the stage-2 tube, no inter-stage low-passes, a two-position tube-stage switch, one knob
    trading stage-1 drive against stage-2 output, and an always-on bass and treble post-EQ.
    One instance per channel. */
class zuntPreampGlassy : public PreampBase
{
public:
    enum Parameter : int32_t
    {
        kBright,
        kPreShelfGain,
        kStage1Tube,
        kStage2Tube,
        kInputVoicing,
        kTubeStage,
        kDriveBalance,
        kUnused7,
        kOperatingPoint,
        kPostLowGain,
        kPostHighGain,
        kNumParameters
    };

    /** This block's knob scale, 1 to 10. */
    static float knobNinePlusOneLaw (float x) { return x * 9.0f + 1.0f; }
    /** Tube texts; a value that is no tube reads as the knob scale 1 to 10. */
    static std::wstring tubeText (float x);
    /** Tube-stage switch position (1 or 2) of a knob value. */
    static int32_t tubeStageOf (float x) { return x > 0.5f ? 1 : 2; }
    static std::wstring stageText (float x) { return tubeStageText (tubeStageOf (x)); }

    /** One row per parameter, in index order: defaults, range and texts. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f, wordsText (brightText)), // kBright
        knob (0.5f, kEqGainText), // kPreShelfGain: boosts x·8 dB, its text keeps the common EQ scale
        knob (0.5f, wordsText (tubeText)), // kStage1Tube
        knob (0.5f, wordsText (tubeText)), // kStage2Tube
        knob (0.5f, numberText (L"%1.1f", knobNinePlusOneLaw)), // kInputVoicing
        knob (0.5f, wordsText (stageText)), // kTubeStage
        knob (0.5f, numberText (L"%1.1f", knobNinePlusOneLaw)), // kDriveBalance
        knob (0.5f), // kUnused7
        knob (0.5f), // kOperatingPoint
        knob (0.5f, kEqGainText), // kPostLowGain
        knob (0.5f, kEqGainText), // kPostHighGain
    };

    zuntPreampGlassy();

    /** Audio thread, or while not processing: every state, the base's and this class's. */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    void designForSampleRate() override;
    void processChunk (const float* in, float* out, uint32_t n) override;

private:

    VoicedSplitter voicing { kStandardVoicing };
    FiltBiQuad preShelf;
    BrightShelves brightShelves;
    FiltBiQuad postLowShelf;
    FiltBiQuad postHighShelf;
    float bright = 0.0f;
    float lowCutSpan = 245.0f;
};
} // namespace DSPLib
