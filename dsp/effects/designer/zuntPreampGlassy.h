#pragma once

#include "PreampBase.h"

namespace DSPLib
{
/** "zunt.glassypreamp": the clean-voiced designer preamp. The standard preamp's voicing network,
    bright shelves and oversampled tube stages, with a bright-linked treble pre-shelf, a low cut fixed
    by the stage-2 tube, no inter-stage low-passes, a two-position tube-stage switch, one knob
    trading stage-1 drive against stage-2 output, and an always-on bass and treble post-EQ.
    One instance per channel; filter and smoothing state survive a power fade. */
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

    zuntPreampGlassy();

    int32_t getNumParameters() override { return kNumParameters; }

protected:
    void applyParameter (int32_t index, float value) override;
    std::wstring parameterText (int32_t index, float x) override;
    void designForSampleRate() override;
    void processChunk (const float* in, float* out, uint32_t n) override;

private:
    /** Tube-stage switch position (1 or 2) of a knob value. */
    static int32_t tubeStageOf (float x) { return x > 0.5f ? 1 : 2; }

    VoicedSplitter voicing { kStandardVoicing };
    FiltBiQuad preShelf;
    BrightShelves brightShelves;
    FiltBiQuad postLowShelf;
    FiltBiQuad postHighShelf;
    float bright = 0.0f;
    float lowCutSpan = 245.0f;
};
} // namespace DSPLib
