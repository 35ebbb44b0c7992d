#pragma once

#include "PreampBase.h"

#include <vector>

namespace DSPLib
{
/** "zunt.crunchpreamp": the crunch-voiced designer preamp. A switchable high-pass and a fixed
    −7.5 dB bass shelf feed two voicing networks in parallel (a dark "normal" and a bright input,
    each with its own level, mixed half and half), then the oversampled tube stages with fixed
    30 Hz DC blockers, where stage 2 can be switched to a diode clipper, and a switchable depth
    shelf and mid scoop. One instance per channel. */
class zuntPreampCrunch : public PreampBase
{
public:
    enum Parameter : int32_t
    {
        kHighPassOn,
        kHighPassFrequency,
        kUnused2,
        kBrightInputLevel,
        kNormalInputLevel,
        kStage1Tube,
        kStage2Tube,
        kTubeStage,
        kDrive,
        kUnused9,
        kDiodeOn,
        kDiodeDrive,
        kOperatingPoint,
        kDepthOn,
        kDepthGain,
        kMidScoopOn,
        kMidScoopGain,
        kNumParameters
    };

    static float highPassFrequency (float x) { return x * 150.0f + 50.0f; }
    /** Text of a tube parameter: its tube, or the switch text for a value beyond the tubes. */
    static std::wstring tubeText (float x);
    static std::wstring onOffText (float x) { return switchText (x, L" On", L" Off"); }
    static std::wstring highPassText (float x) { return switchText (x, L"High Pass On", L"High Pass Off"); }
    static std::wstring diodeText (float x) { return switchText (x, L"Diode On", L"Diode Off"); }
    static std::wstring depthText (float x) { return switchText (x, L"Depth On", L"Depth Off"); }
    static std::wstring midScoopText (float x) { return switchText (x, L"Mid Scoop On", L"Mid Scoop Off"); }

    /** One row per parameter, in index order: every default is 0.5. */
    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.5f, wordsText (highPassText)), // kHighPassOn
        knob (0.5f, numberText (L"%1.2f", highPassFrequency, L"Hz")), // kHighPassFrequency
        knob (0.5f, wordsText (onOffText)), // kUnused2
        knob (0.5f, kKnobPlusOneText), // kBrightInputLevel
        knob (0.5f, kKnobPlusOneText), // kNormalInputLevel
        knob (0.5f, wordsText (tubeText)), // kStage1Tube
        knob (0.5f, wordsText (tubeText)), // kStage2Tube
        knob (0.5f, wordsText (fivePositionStageText)), // kTubeStage
        knob (0.5f), // kDrive
        knob (0.5f), // kUnused9
        knob (0.5f, wordsText (diodeText)), // kDiodeOn
        knob (0.5f), // kDiodeDrive
        knob (0.5f), // kOperatingPoint
        knob (0.5f, wordsText (depthText)), // kDepthOn
        knob (0.5f, kEqGainText), // kDepthGain
        knob (0.5f, wordsText (midScoopText)), // kMidScoopOn
        knob (0.5f, kEqGainText), // kMidScoopGain
    };

    zuntPreampCrunch();

    /** Audio thread, or while not processing: every state, the base's and this class's. */
    void reset() override;

protected:
    /** Audio thread. */
    void applyParameter (int32_t index, float value) override;
    void designForSampleRate() override;
    void processChunk (const float* in, float* out, uint32_t n) override;
    /** The diode clipper replaces the stage-2 tube while the diode switch is at 0.5 or above. */
    void processSecondStage (float* x, uint32_t n) override;

private:
    /** High-pass (switched), then the fixed bass shelf (always). */
    FilterChain<2> inputFilters;
    VoicedSplitter normalInput;
    VoicedSplitter brightInput;
    std::vector<float> brightInputBuffer;
    AudioNonLinearCurve diode;
    float diodeSwitch = 0.0f;
    /** Depth shelf and mid scoop, each switched. */
    FilterChain<2> postFilters;
};
} // namespace DSPLib
