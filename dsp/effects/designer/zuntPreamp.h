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
    15250 Hz down to 1237 Hz. One instance per channel; filter and smoothing state survive a power
    fade. */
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

    zuntPreamp();

    int32_t getNumParameters() override { return kNumParameters; }

protected:
    void applyParameter (int32_t index, float value) override;
    std::wstring parameterText (int32_t index, float x) override;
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
    float lowCutSpan = 245.0f;
    /** The span as the audio thread last set it, for the low-cut text while index 12 holds no tube. */
    std::atomic<float> publishedLowCutSpan { 245.0f };
};
} // namespace DSPLib
