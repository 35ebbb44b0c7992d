#pragma once

#include "PreampBase.h"

namespace DSPLib
{
/** "zunt.metalpreamp": the high-gain designer preamp. A fixed cutting pre-EQ, the standard voicing
    network followed by a mid peak and a presence shelf, the −3.5 dB bright shelf always in circuit,
    the oversampled tube stages with fixed 30 Hz DC blockers and fixed inter-stage low-passes
    (2308 and 2550 Hz), three high-gain tube-stage settings and an always-on post-EQ with a
    sweepable mid. One instance per channel. */
class zuntPreampMetal : public PreampBase
{
public:
    enum Parameter : int32_t
    {
        kStage1Tube,
        kStage2Tube,
        kInputVoicing,
        kVoicingMid,
        kVoicingPresence,
        kTubeStage,
        kUnused6,
        kOperatingPoint,
        kPostLowGain,
        kPostMidGain,
        kPostMidFrequency,
        kPostHighGain,
        kNumParameters
    };

    /** Tube-stage switch position (4 to 6) of a knob value. */
    static int32_t tubeStageOf (float x);
    static std::wstring stageText (float x) { return tubeStageText (tubeStageOf (x)); }
    /** A tube text; a value beyond the tubes reads as a tube-stage position. */
    static std::wstring tubeText (float x);
    static float postMidFrequency (float x) { return x * 500.0f + 500.0f; }

    /** One row per parameter, in index order: every default is 0.5. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f, wordsText (tubeText)), // kStage1Tube
        knob (0.5f, wordsText (tubeText)), // kStage2Tube
        // Knob texts (1 to 11), although the mid and presence filters take x·30 − 15 dB.
        knob (0.5f, kKnobPlusOneText), // kInputVoicing
        knob (0.5f, kKnobPlusOneText), // kVoicingMid
        knob (0.5f, kKnobPlusOneText), // kVoicingPresence
        knob (0.5f, wordsText (stageText)), // kTubeStage
        knob (0.5f, kKnobPlusOneText), // kUnused6
        knob (0.5f), // kOperatingPoint
        knob (0.5f, kEqGainText), // kPostLowGain
        knob (0.5f, kEqGainText), // kPostMidGain
        knob (0.5f, numberText (L"%1.2f", postMidFrequency, L"Hz")), // kPostMidFrequency
        knob (0.5f, kEqGainText), // kPostHighGain
    };

    zuntPreampMetal();

    /** Audio thread, or while not processing: every state, the base's and this class's. */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    void designForSampleRate() override;
    void processChunk (const float* in, float* out, uint32_t n) override;

private:

    FiltBiQuad preLowShelf;
    FiltBiQuad prePeak;
    FiltBiQuad preHighShelf;
    VoicedSplitter voicing { kStandardVoicing };
    FiltBiQuad voicingMid;
    FiltBiQuad voicingPresence;
    BrightShelves brightShelves;
    FiltBiQuad postLowShelf;
    FiltBiQuad postMid;
    FiltBiQuad postHighShelf;
    float postMidGainDb = 0.0f;
    float postMidHz = 750.0f;
};
} // namespace DSPLib
