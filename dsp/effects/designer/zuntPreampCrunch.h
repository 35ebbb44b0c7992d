#pragma once

#include "PreampBase.h"

#include <vector>

namespace DSPLib
{
/** "zunt.crunchpreamp": the crunch-voiced designer preamp. A switchable high-pass and a fixed
    −7.5 dB bass shelf feed two voicing networks in parallel (a dark "normal" and a bright input,
    each with its own level, mixed half and half), then the oversampled tube stages with fixed
    30 Hz DC blockers, where stage 2 can be switched to a diode clipper, and a switchable depth
    shelf and mid scoop. One instance per channel; filter and smoothing state survive a power fade. */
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

    zuntPreampCrunch();

    int32_t getNumParameters() override { return kNumParameters; }

protected:
    void applyParameter (int32_t index, float value) override;
    std::wstring parameterText (int32_t index, float x) override;
    void designForSampleRate() override;
    void processChunk (const float* in, float* out, uint32_t n) override;
    /** The diode clipper replaces the stage-2 tube while the diode switch is at 0.5 or above. */
    void processSecondStage (float* x, uint32_t n) override;

private:
    /** Text of a tube parameter: its tube, or the switch text for a value beyond the tubes. */
    static std::wstring tubeText (float x);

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
