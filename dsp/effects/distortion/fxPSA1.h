#pragma once

#include "framework/AudioNonLinearCurve.h"
#include "framework/ControlGrid.h"
#include "framework/FiltAliasing.h"
#include "framework/FiltBiQuad.h"
#include "framework/FiltOnePole.h"
#include "framework/FxCommon.h"
#include "framework/ThreeBandSplitter.h"

#include <array>

namespace DSPLib
{
/** "LIVE.PSA1": a two-stage tube preamp pedal. An input character splitter, low cut, low-mid shelf
    and two mid peaks shape what reaches two 12AX7 curves run at twice the rate (in their
    anti-derivative kind, a 15 Hz DC blocker between them); bass and treble shelves and a
    low-pass follow, then the dry/wet mix and the level. The stage gains glide once per control
    step (ControlGrid), so any block split gives the same result. Mono. */
class fxPSA1 : public FxCommon
{
public:
    enum Parameter : int32_t
    {
        kCharacter,
        kLowCut,
        kLowMid,
        kMid,
        kHighMid,
        kDrive,
        kBass,
        kTreble,
        kLowpass,
        kMix,
        kLevel,
        kNumParameters
    };

    static constexpr ParameterSpec kParameters[kNumParameters] {
        knob (0.6f), knob (0.25f), knob (0.4f), knob (0.7f), knob (0.3f), knob (0.6f),
        knob (0.5f), knob (0.5f), knob (0.3f), knob (1.0f), knob (0.5f),
    };

    fxPSA1();

    /** Not while processing: FIRs, DC blockers and every parameter for the rate. */
    void onSampleRateChanged() override;
    /** Audio thread (or not processing): clears every filter state; the gains stay. */
    void reset() override;

protected:
    void applyParameter (int32_t index, float value) override;
    void processChannels (float** in, float** out, int32_t numSamples) override;

private:
    /** One control step of the gain glides. */
    void step();
    /** n ≤ ControlGrid::kStep samples. */
    void processSpan (const float* in, float* out, uint32_t n);

    enum Section
    {
        lowCut,
        lowMid,
        mid,
        highMid,
        bass,
        treble,
        lowpass,
        kNumSections
    };

    float mix = 1.0f;
    float level = 1.0f;
    std::array<float, 2> driveTarget { 0.0f, 0.0f };
    std::array<float, 2> drive { 0.0f, 0.0f };
    std::array<float, 2> outputTarget { 1.0f, 1.0f };
    std::array<float, 2> output { 0.0f, 0.0f };
    ThreeBandSplitter character;
    ThreeBandSplitter::Table characterTable {};
    std::array<FiltBiQuad, kNumSections> sections;
    std::array<AudioNonLinearCurve, 2> stages;
    std::array<float, 2> previousStageInput { 0.0f, 0.0f };
    FiltOnePole dcBefore;
    FiltOnePole dcBetween;
    FiltOnePole dcAfter;
    FiltAliasing antiImage;
    FiltAliasing antiAlias;
    ControlGrid grid;
    std::array<float, ControlGrid::kStep> wet {};
    std::array<float, 2 * ControlGrid::kStep> oversampled {};
};
} // namespace DSPLib
